// Saved progress and level selection on the real game scene: reset, the level-select panel, relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

// Every counter away from its reset value, so that each write of a reset shows.
constexpr const char* kFarAlong =
    R"({"int": {"_lvl_N": 5, "_lvl_Real": 5, "_lvl_Color": 5}, "float": {"_real_Score": 100}})";

std::size_t count_lines(GameFixture& game, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(game.lines().begin(), game.lines().end(),
                      [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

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
    EXPECT_EQ(game.prefs_changes(writes),
              (std::vector<std::string>{"_lvl_Color=0,_lvl_N=0,_lvl_Real=0,_real_Score=0"}));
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

TEST(FlowProgress, LevelSelectButtonStoresTheChoiceAndStartsOver) {
    GameFixture game(kFarAlong);
    game.tap_on("Canvas/MenuButton");
    const std::size_t writes = game.prefs_writes().size();
    game.tap_on("Canvas/Select/L5");
    EXPECT_FALSE(game.find("Canvas/Select").active_self());
    EXPECT_EQ(game.prefs_changes(writes),
              (std::vector<std::string>{"_Lvl=5,_lvl_Color=0,_lvl_N=0,_lvl_Real=0,_real_Score=0"}));
    ASSERT_TRUE(game.next_level());
    expect_first_level(game);

    // "_Lvl" is only ever written: the next launch puts 0 back.
    game.relaunch();
    EXPECT_EQ(game.prefs().get_int("_Lvl", -1), 0);
    expect_first_level(game);
}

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
    game.score().fn_SCORE(10, {0, 0, 2});
    ASSERT_TRUE(game.hit_hazard());
    game.relaunch();
    EXPECT_EQ(game.all()._lvl_N, 2);
    EXPECT_EQ(game.all()._lvl_Real, 2);
    EXPECT_EQ(game.all()._lvl_Color, 2);
    EXPECT_EQ(game.score()._real, 30);
}

} // namespace
