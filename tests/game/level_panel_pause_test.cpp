// The level panel over a level in play, on the real game scene: while it is open the game's time
// stands still, and it goes on where it was once the panel closes.
#include <gtest/gtest.h>

#include <string>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

TEST(LevelPanelPause, NothingMovesDiesOrPaysBehindTheOpenPanel) {
    GameFixture game(R"({"int": {"_lvl_N": 2, "_lvl_Real": 2}})");
    game.close_help();
    game.tap(270, 240);
    game.frame(40); // running
    GG& player = *game.gg();
    game.tap_on("Canvas/MenuButton");
    ASSERT_TRUE(game.find("Canvas/Select").active_self());
    game.frame(); // the panel opened in the frame of the click; the next one stands still

    const jr::Vec3 at = player.transform().position();
    const double clock = game.scene().time().time();
    const float score = game.score()._real;
    const std::size_t from = game.lines().size();
    // A hazard right on the runner and a coin beside it: neither is met while the panel is open.
    const jr::SceneObject* coin = game.scene().find_template("Coin");
    ASSERT_NE(coin, nullptr);
    game.scene()
        .instantiate(*coin, at + jr::Vec3(0, 0.8f, 0), jr::kIdentity, game.all()._cur_LEVEL.get())
        .set_active(true);
    ASSERT_FALSE(game.hit_hazard()) << "died behind the panel";
    game.frame(120);
    EXPECT_EQ(player.transform().position(), at);
    EXPECT_EQ(game.scene().time().time(), clock);
    EXPECT_EQ(game.score()._real, score);
    EXPECT_TRUE(game.lines_from(from).empty()) << game.lines_from(from).front();
    EXPECT_FALSE(game.find("Canvas/Again").active_self());

    // Closed, the game goes on from where it stood: into the hazard that waits there.
    game.tap_on("Canvas/Select/Close");
    ASSERT_TRUE(game.run_until([&] { return game.find("Canvas/Again").active_self(); }, 5));
    EXPECT_GT(game.scene().time().time(), clock);
}

TEST(LevelPanelPause, ThePanelFadesInWhileTheGameStandsStill) {
    GameFixture game;
    game.close_help();
    game.tap_on("Canvas/MenuButton");
    game.frame(40);
    EXPECT_TRUE(game.scene().time().paused());
    EXPECT_GE(game.find("Canvas/Select").get<jr::UIGroup>()->alpha, 1);
    game.tap_on("Canvas/Select/Close");
    game.frame();
    EXPECT_FALSE(game.scene().time().paused());
}

TEST(LevelPanelPause, StillPanelsLetTheScreenRestOnlyTheLevelPanelStopsTime) {
    GameFixture game;
    ASSERT_TRUE(game.find("Canvas/Help").active_self());
    EXPECT_TRUE(game.scene().resting()) << "the help card";
    EXPECT_FALSE(game.scene().time().paused()) << "the help card waits by itself";
    game.close_help();
    EXPECT_FALSE(game.scene().resting()) << "in play every refresh is drawn";
    const struct {
        const char* panel;
        bool rests, pauses;
    } cases[] = {
        {"Canvas/Select", true, true},
        // The cards at a level's end show the runner's end and the confetti first: drawn in full.
        {"Canvas/Result", false, false},
        {"Canvas/Again", false, false},
    };
    for (const auto& c : cases) {
        jr::SceneObject& panel = game.find(c.panel);
        panel.set_active(true);
        game.frame();
        EXPECT_EQ(game.scene().resting(), c.rests) << c.panel;
        EXPECT_EQ(game.scene().time().paused(), c.pauses) << c.panel;
        panel.set_active(false);
        game.frame();
        EXPECT_FALSE(game.scene().resting()) << c.panel;
        EXPECT_FALSE(game.scene().time().paused()) << c.panel;
    }
    // Two at once: the screen rests until both are gone.
    game.find("Canvas/Help").set_active(true);
    game.find("Canvas/Select").set_active(true);
    game.find("Canvas/Select").set_active(false);
    EXPECT_TRUE(game.scene().resting());
    EXPECT_FALSE(game.scene().time().paused());
    game.find("Canvas/Help").set_active(false);
    EXPECT_FALSE(game.scene().resting());
}

} // namespace
