// Defeat, the stand-alone victory and the confetti on the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/scene/scene.h"
#include "platform/services/haptics.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FlowEnd, DefeatReportsLoseStoresNothingAndBuildsTheSameLevelAgain) {
    GameFixture game(R"({"int": {"_lvl_N": 1, "_lvl_Real": 1}, "float": {"_real_Score": 41}})");
    game.close_help();
    game.frame(20);
    game.score().fn_SCORE(5, {0, 0, 3});
    ASSERT_EQ(game.score()._real, 46);
    game.scene().time().set_time_scale(0.2f); // a slow-motion drag was under way
    game.scene().time().set_step_length(0.004f);
    const jr::SceneObject* old_root = game.all()._cur_LEVEL.get();
    const std::size_t writes = game.prefs_writes().size();
    const std::string stored = game.data_file("prefs.json");
    const std::size_t from = game.lines().size();

    ASSERT_TRUE(game.hit_hazard());
    EXPECT_EQ(game.gg(), nullptr) << "the player went with the defeat";
    EXPECT_EQ(game.scene().time().time_scale(), 1);
    EXPECT_EQ(game.scene().time().step_length(), 0.02f);
    EXPECT_TRUE(game.find("Canvas/Confetti").active_self());
    const std::vector<std::string> want = {
        "Finish!",
        R"(json Complete{"level_number":2,"level_name":"2_level","level_count":1,"level_diff":"normal",)"
        R"("level_loop":2,"level_random":0,"level_type":"normal","game_mode":"classic","result":"lose",)"
        R"("time":0,"progress":100})",
    };
    EXPECT_EQ(game.lines_from(from), want);

    // The panel holds the game until it is closed; nothing is stored meanwhile.
    game.frame(60);
    EXPECT_TRUE(game.find("Canvas/Again").active_self());
    EXPECT_EQ(game.lines().size(), from + want.size());
    game.tap_on("Canvas/Again/Retry");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.prefs_writes().size(), writes);
    EXPECT_EQ(game.data_file("prefs.json"), stored);

    const std::vector<std::string> again = game.lines_from(from + want.size());
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "n: 1 real: 1 color: 1");
    ALL& all = game.all();
    EXPECT_NE(all._cur_LEVEL.get(), old_root);
    EXPECT_EQ(all._cur_LEVEL->name, "LEVEL 1");
    EXPECT_EQ(game.score()._start, 41) << "the lost points are dropped";
    EXPECT_EQ(game.score()._real, 41);
    EXPECT_EQ(game.find("Canvas/Score").get<jr::Label>()->text(), "41");
    ASSERT_NE(game.gg(), nullptr) << "the new level brings a new player";
    EXPECT_EQ(all._GG.get(), game.gg());
    EXPECT_TRUE(game.find("Canvas/Help").active_self());
}

TEST(FlowEnd, DefeatBeyondTheTemplatesBringsTheTemplateBackInAnotherTheme) {
    GameFixture game(R"({"int": {"_lvl_N": 15, "_lvl_Real": 5}})");
    // Read from the running game rather than from the stored text, since the theme was not given
    // there.
    const int real = game.all()._lvl_Real, color = game.all()._lvl_Color;
    // Each attempt is compared with the theme just lost, so a theme may return later but not twice
    // in a row.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const int lost_color = game.all()._lvl_Color;
        ASSERT_TRUE(game.hit_hazard());
        game.tap_on("Canvas/Again/Retry");
        ASSERT_TRUE(game.next_level());
        EXPECT_EQ(game.all()._lvl_Real, real);
        EXPECT_NE(game.all()._lvl_Color, lost_color);
    }
    EXPECT_NE(color, 0);
}

// The finish line has been crossed but the landing has not happened, so the level does not count
// as won yet.
TEST(FlowEnd, DefeatDuringTheFinaleStoresNothing) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    const std::size_t writes = game.prefs_writes().size();
    ASSERT_TRUE(game.hit_hazard());
    game.tap_on("Canvas/Again/Retry");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.prefs_writes().size(), writes);
    EXPECT_EQ(game.all()._lvl_N, 0);
    EXPECT_FALSE(game.find("Canvas/Result").active_self());
}

TEST(FlowEnd, StandAloneVictoryCountsTheLevelWithoutBonuses) {
    GameFixture game;
    game.close_help();
    game.frame(10);
    game.score().fn_SCORE_Hide(7, {0, 0, 0});
    const std::size_t writes = game.prefs_writes().size();
    const std::size_t from = game.lines().size();
    game.haptics().clear_requests();

    game.all().start(game.all().ie_Vict());
    EXPECT_EQ(game.haptics().requests().front(),
              (jr::HapticRequest{jr::HapticRequest::Kind::Once, 700, {}, -1}));
    EXPECT_EQ(game.prefs_writes().size(), writes) << "saved at the end of the frame, not key by key";
    game.frame();
    EXPECT_EQ(game.prefs_changes(writes),
              (std::vector<std::string>{"_lvl_Color=0,_lvl_N=1,_lvl_Real=0,_real_Score=7"}));
    EXPECT_TRUE(game.find("Canvas/Result").active_self());
    EXPECT_EQ(game.find("Canvas/Result/LevelText").get<jr::Label>()->text(), "Level 1");
    EXPECT_TRUE(game.find("Canvas/Confetti").active_self());
    EXPECT_EQ(game.lines_from(from), (std::vector<std::string>{"score_level  0 7 = 7"})) << "no report";

    game.frame(30);
    game.tap_on("Canvas/Result/Next");
    ASSERT_TRUE(game.next_level());
    EXPECT_TRUE(has_line(game.lines(), "n: 1 real: 1 color: 1"));
    EXPECT_EQ(game.score()._start, 7);
    EXPECT_EQ(game.data_file("analytics.jsonl").find("level_finish"), std::string::npos);
}

// The confetti goes 5 s after it was shown, however soon the panel is closed and the level rebuilt.
TEST(FlowEnd, ConfettiHidesFiveSecondsAfterItWasShown) {
    const auto win = [](GameFixture& g) {
        ASSERT_TRUE(g.reach_landing_wait());
        g.land(10);
    };
    struct Case {
        const char* how;
        std::function<void(GameFixture&)> end_level;
        std::function<void(GameFixture&)> next;
    };
    const Case cases[] = {
        {"defeat", [](GameFixture& g) { ASSERT_TRUE(g.hit_hazard()); },
         [](GameFixture& g) { g.tap_on("Canvas/Again/Retry"); }},
        {"victory", [](GameFixture& g) { g.all().start(g.all().ie_Vict()); },
         [](GameFixture& g) { g.tap_on("Canvas/Result/Next"); }},
        {"finish", win, [](GameFixture& g) { g.tap_on("Canvas/Result/Next"); }},
        {"finish, then a reset", win, [](GameFixture& g) { g.all().fn_Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameFixture game;
        game.close_help();
        jr::SceneObject& confetti = game.find("Canvas/Confetti");
        ASSERT_FALSE(confetti.active_self());
        c.end_level(game);
        ASSERT_TRUE(confetti.active_self());
        const double shown = game.scene().time().time();
        c.next(game);
        ASSERT_TRUE(game.next_level());
        ASSERT_LT(game.scene().time().time() - shown, 4.0);
        game.run_until([&] { return game.scene().time().time() - shown >= 4.9; }, 400);
        EXPECT_TRUE(confetti.active_self());
        game.run_until([&] { return game.scene().time().time() - shown >= 5.05; }, 20);
        EXPECT_FALSE(confetti.active_self());
    }
}

} // namespace
