// Saved progress and level selection on the real game scene: reset, the level-select panel, relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Every counter away from its reset value, so that each write of a reset shows.
constexpr const char* kFarAlong =
    R"({"int": {"_lvl_N": 5, "_lvl_Real": 5, "_lvl_Color": 5}, "float": {"_real_Score": 100}})";

// Counts log lines that begin with the prefix; the same text further along in a line does not
// count. Each build logs one "n: " line, so counting that prefix counts builds.
std::size_t count_lines(GameFixture& game, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(game.lines().begin(), game.lines().end(),
                      [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Starting from kFarAlong, none of these values can be left over from the level before. The help
// panel is part of the check because it shows for levels 0 to 2 and not for level 5.
void expect_first_level(GameFixture& game) {
    EXPECT_EQ(game.all()._lvl_N, 0);
    EXPECT_EQ(game.all()._lvl_Real, 0);
    EXPECT_EQ(game.all()._lvl_Color, 0);
    EXPECT_EQ(game.all()._cur_LEVEL->name, "LEVEL 0");
    EXPECT_EQ(game.score()._real, 0);
    EXPECT_TRUE(game.find("Canvas/Help").active_self());
}

TEST(FlowProgress, ResetWhileTheSelectPanelIsOpenTakesEffectWhenItCloses) {
    GameFixture game(kFarAlong);
    game.tap_on("Canvas/MenuButton");
    ASSERT_TRUE(game.find("Canvas/Select").active_self());
    const std::size_t writes = game.prefs_writes().size();
    const std::size_t builds = count_lines(game, "n: ");

    game.tap_on("Canvas/Select/Reset");
    EXPECT_TRUE(game.find("Canvas/Select/Confirm").active_self()) << "START OVER asks first";
    EXPECT_EQ(game.prefs_writes().size(), writes) << "nothing is erased before the answer";
    EXPECT_FALSE(game.find("Canvas/Select/Notice").active_self());
    game.tap_on("Canvas/Select/Confirm/Yes");
    EXPECT_EQ(game.prefs_changes(writes),
              (std::vector<std::string>{"_lvl_Color=0,_lvl_N=0,_lvl_Real=0,_real_Score=0"}));
    EXPECT_FALSE(game.find("Canvas/Select/Confirm").active_self());
    EXPECT_TRUE(game.find("Canvas/Select/Notice").active_self()) << "the erasing is said on the panel";
    EXPECT_FALSE(game.find("Canvas/Select/L2").get<jr::Button>()->interactable) << "locked again";
    game.frame(30);
    EXPECT_EQ(count_lines(game, "n: "), builds) << "nothing is read while the panel is open";
    // What changes while it is open is what the next level is built from.
    game.prefs().set_int("_lvl_N", 3);
    game.prefs().set_int("_lvl_Real", 3);
    game.tap_on("Canvas/Select/Close");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.all()._lvl_N, 3);
    EXPECT_EQ(game.all()._cur_LEVEL->name, "LEVEL 3");
    EXPECT_EQ(game.score()._real, 0);
}

TEST(FlowProgress, StartOverAnsweredNoKeepsEverything) {
    GameFixture game(kFarAlong);
    game.tap_on("Canvas/MenuButton");
    const std::size_t writes = game.prefs_writes().size();
    game.tap_on("Canvas/Select/Reset");
    game.tap_on("Canvas/Select/Confirm/No");
    EXPECT_FALSE(game.find("Canvas/Select/Confirm").active_self());
    EXPECT_TRUE(game.find("Canvas/Select").active_self());
    EXPECT_EQ(game.prefs_writes().size(), writes);
    game.tap_on("Canvas/Select/Close");
    game.frame(5);
    EXPECT_EQ(game.all()._lvl_N, 5);
    EXPECT_EQ(game.all()._cur_LEVEL->name, "LEVEL 5") << "the level in play goes on";
}

TEST(FlowProgress, LevelNumbersPlayTheLevelsReachedAndLeaveTheProgressAlone) {
    // Five levels won: 1 to 6 are open (6 is the next to play), 7 on are locked.
    const struct {
        const char* button;
        bool open;
        int plays; // _lvl_N of the level built; -1: nothing happens
    } cases[] = {
        {"Canvas/Select/L1", true, 0},   {"Canvas/Select/L3", true, 2},    {"Canvas/Select/L6", true, 5},
        {"Canvas/Select/L7", false, -1}, {"Canvas/Select/L12", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameFixture game(kFarAlong);
        game.tap_on("Canvas/MenuButton");
        EXPECT_EQ(game.find(c.button).get<jr::Button>()->interactable, c.open);
        const std::size_t writes = game.prefs_writes().size();
        const std::size_t builds = count_lines(game, "n: ");
        game.tap_on(c.button);
        if (c.plays < 0) {
            EXPECT_TRUE(game.find("Canvas/Select").active_self()) << "a locked number leads nowhere";
            EXPECT_EQ(game.prefs_writes().size(), writes);
            game.frame(5);
            EXPECT_EQ(count_lines(game, "n: "), builds);
            continue;
        }
        EXPECT_FALSE(game.find("Canvas/Select").active_self());
        ASSERT_TRUE(game.next_level());
        EXPECT_EQ(game.all()._lvl_N, c.plays);
        EXPECT_EQ(game.all()._lvl_Real, c.plays) << "the level's own template";
        EXPECT_EQ(game.score()._real, 100) << "played from the stored total";
        const int n = c.plays + 1;
        EXPECT_EQ(game.prefs_changes(writes), std::vector<std::string>{"_Lvl=" + std::to_string(n)})
            << "only the choice is stored";
    }
}

TEST(FlowProgress, AWonReplayGoesOnThroughTheLevelsReachedAndNeverSetsTheProgressBack) {
    GameFixture game(kFarAlong);
    game.tap_on("Canvas/MenuButton");
    game.tap_on("Canvas/Select/L4");
    ASSERT_TRUE(game.next_level());
    ASSERT_EQ(game.all()._lvl_N, 3);
    const std::size_t writes = game.prefs_writes().size();
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);
    ASSERT_TRUE(game.find("Canvas/Result").active_self());
    const float total = game.score()._real;
    EXPECT_EQ(game.prefs_changes(writes), std::vector<std::string>{"_real_Score=" + jr::num(total)})
        << "the points are kept, the level counters stay ahead";
    game.tap_on("Canvas/Result/Next");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.all()._lvl_N, 4) << "the replay goes on to level 5";

    // Level 5 won: the replay has caught up with the progress and play goes on from there.
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);
    EXPECT_EQ(game.prefs().get_int("_lvl_N"), 5);
    game.tap_on("Canvas/Result/Next");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.all()._lvl_N, 5);
    ASSERT_TRUE(game.reach_landing_wait());
    game.land(10);
    EXPECT_EQ(game.prefs().get_int("_lvl_N"), 6) << "a win beyond the progress moves it on";

    // The choice is not kept: "_Lvl" is only ever written, and the next launch puts 0 back.
    game.relaunch();
    EXPECT_EQ(game.prefs().get_int("_Lvl", -1), 0);
    EXPECT_EQ(game.all()._lvl_N, 6);
}

// The reset comes while the finale is waiting for the landing. Once the new level stands, a late
// "Lest" must not open the result panel, log a tally or move the stored level number off 0.
TEST(FlowProgress, ResetDuringTheFinaleStartsOverWithoutATally) {
    GameFixture game(kFarAlong);
    ASSERT_TRUE(game.reach_landing_wait());
    game.all().fn_Reset();
    ASSERT_TRUE(game.next_level());
    expect_first_level(game);
    game.all().fn_Input("Lest"); // a landing now would belong to nothing
    game.frame(5);
    EXPECT_FALSE(game.find("Canvas/Result").active_self());
    EXPECT_EQ(count_lines(game, "score_level"), 0u);
    EXPECT_EQ(game.prefs().get_int("_lvl_N", -1), 0);
}

TEST(FlowProgress, RelaunchAfterADefeatBuildsTheSameLevelFromTheStoredTotal) {
    GameFixture game(R"({"int": {"_lvl_N": 2, "_lvl_Real": 2}, "float": {"_real_Score": 30}})");
    game.close_help();
    // Raises the running score from 30 to 40. The defeat does not bring these 10 points into the
    // stored total, so the relaunch reads 30 again.
    game.score().fn_SCORE(10, {0, 0, 2});
    ASSERT_TRUE(game.hit_hazard());
    game.relaunch();
    EXPECT_EQ(game.all()._lvl_N, 2);
    EXPECT_EQ(game.all()._lvl_Real, 2);
    EXPECT_EQ(game.all()._lvl_Color, 2);
    EXPECT_EQ(game.score()._real, 30);
}

} // namespace
