// Presses that begin on the UI, on the real game scene: the panels and their controls keep them,
// so that the runner beneath never runs, flies, steers or is thrown by them.
#include <gtest/gtest.h>

#include <string>

#include "game/ALL.h"
#include "input/JOY.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

int count_lines(const GameFixture& game, const std::string& line, std::size_t from = 0) {
    int n = 0;
    for (const std::string& l : game.lines_from(from)) n += l == line;
    return n;
}

TEST(PanelPresses, AHoldOnTheLevelPanelNeverRunsOrFliesTheRunner) {
    // Where a player rests a finger on the open panel: its title, its input field, and the button
    // that closes it, released there (which closes the panel).
    for (const char* where :
         {"Canvas/Select/Title", "Canvas/Select/Field", "Canvas/Select/Reset", "Canvas/Select/Close"}) {
        SCOPED_TRACE(where);
        GameFixture game;
        game.find("Canvas/Help").set_active(false); // closed without a touch: the runner stands
        game.frame(2);
        const jr::Vec3 start = game.gg()->transform().position();
        const std::size_t from = game.lines().size();
        game.tap_on("Canvas/MenuButton");
        ASSERT_TRUE(game.find("Canvas/Select").active_self());
        const jr::Vec2 at = game.point_on(where);
        game.hold(at.x, at.y);
        game.frame(60);
        game.release();
        game.find("Canvas/Select").set_active(false);
        game.frame(40);
        EXPECT_EQ(count_lines(game, "stat Run", from), 0);
        EXPECT_EQ(count_lines(game, "stat Up", from), 0);
        EXPECT_FALSE(JOY::_b_Touch[0]);
        EXPECT_NEAR(game.gg()->transform().position().z, start.z, 0.01f)
            << "the runner stayed where it stood";
    }
}

TEST(PanelPresses, TheHelpCardsTapClosesItWithoutStartingTheRun) {
    GameFixture game;
    const std::size_t from = game.lines().size();
    game.close_help();
    EXPECT_FALSE(game.find("Canvas/Help").active_self());
    game.frame(60);
    EXPECT_EQ(count_lines(game, "stat Run", from), 0) << "the run waits for a touch on the game";
    game.tap(270, 240);
    game.frame(2);
    EXPECT_EQ(count_lines(game, "stat Run", from), 1);
}

TEST(PanelPresses, TheMenuButtonOpensTheLevelPanelOverTheHelpCard) {
    // The button shows over the card's shade, so a first-time player's tap on it must open the panel
    // rather than only close the card.
    GameFixture game;
    const std::size_t from = game.lines().size();
    ASSERT_TRUE(game.find("Canvas/Help").active_self());
    game.tap_on("Canvas/MenuButton");
    EXPECT_TRUE(game.find("Canvas/Select").active_self());
    game.tap_on("Canvas/Select/Close");
    EXPECT_FALSE(game.find("Canvas/Select").active_self());
    EXPECT_TRUE(game.find("Canvas/Help").active_self()) << "the card still waits for its own tap";
    game.close_help();
    game.frame(30);
    EXPECT_EQ(count_lines(game, "stat Run", from), 0);
}

TEST(PanelPresses, AtTheFinaleATapOnAPanelButtonDoesNotThrowTheRunner) {
    GameFixture game;
    game.close_help();
    GG& player = *game.gg();
    const jr::Vec3 p = player.transform().position();
    player.transform().set_position({p.x, 0, game.all()._f_Finish + 0.05f});
    game.frame(90); // settled, the camera has glided: the finale waits for a release
    ASSERT_TRUE(player._Rig->is_kinematic());
    const std::size_t from = game.lines().size();
    game.tap_on("Canvas/MenuButton");
    game.tap_on("Canvas/Select/Close");
    ASSERT_FALSE(game.find("Canvas/Select").active_self());
    game.frame(30);
    EXPECT_NE(player._Anim->current_state(), "Jump") << "thrown by a tap on CLOSE";
    EXPECT_TRUE(player._Rig->is_kinematic());
    EXPECT_EQ(count_lines(game, "stat Run", from), 0);
    game.tap(270, 240); // a tap on the game is the release the finale waits for
    game.frame(2);
    EXPECT_EQ(player._Anim->current_state(), "Jump");
}

TEST(PanelPresses, StartingOverStartsNoRunnerTheOldOneNorTheNew) {
    GameFixture game(R"({"int": {"_lvl_N": 4, "_lvl_Real": 4}})");
    game.frame(2);
    const std::size_t from = game.lines().size();
    game.tap_on("Canvas/MenuButton");
    game.tap_on("Canvas/Select/Reset");
    const jr::Vec2 yes = game.point_on("Canvas/Select/Confirm/Yes");
    game.hold(yes.x, yes.y);
    game.frame(30);
    game.release();
    game.frame(30);
    EXPECT_EQ(count_lines(game, "stat Run", from), 0) << "the discarded level's runner ran";
    game.tap_on("Canvas/Select/Close");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.all()._lvl_N, 0);
    game.close_help();
    game.frame(30);
    EXPECT_EQ(count_lines(game, "stat Run", from), 0) << "the new level's runner waits for a touch";
}

} // namespace
