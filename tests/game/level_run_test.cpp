// The run on the real game scene: the progress line and the finish hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ALL.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/scene/scene.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

float line_x(GameFixture& game) {
    return game.find("Canvas/Progress/Bar/Fill").transform().local_scale().x;
}

void move_player(GameFixture& game, float z) {
    jr::Transform& t = game.gg()->transform();
    t.set_position({t.position().x, t.position().y, z});
}

TEST(FlowRun, ProgressLineNeverShrinks) {
    GameFixture game;
    const float finish = game.all()._f_Finish;
    game.close_help();
    game.hold(270, 240); // the character runs while the finger is down
    float furthest = -1e9f;
    for (int i = 0; i < 90; ++i) {
        if (i == 30) move_player(game, game.gg()->transform().position().z - 6); // thrown back
        if (i == 60) move_player(game, finish * 0.5f);                           // far ahead
        game.frame();
        furthest = std::max(furthest, game.gg()->transform().position().z);
        EXPECT_FLOAT_EQ(line_x(game), furthest / finish) << "frame " << i;
        ASSERT_EQ(game.find("Canvas/Progress/Bar/Fill").transform().local_scale().y, 1);
    }
    EXPECT_GT(furthest, finish * 0.5f);
}

TEST(FlowRun, RunEndsOnlyStrictlyPastTheFinish) {
    GameFixture game;
    const float finish = game.all()._f_Finish;
    game.find("Canvas/Help").set_active(false); // closed without a touch: the character stands
    game.frame(2);

    // Exactly on the finish line, held there (half of the character is over the track's end): still the run.
    GG& player = *game.gg();
    player._Rig->set_constraints(jr::Body::kFreezeAll);
    player._Rig->set_velocity({0, 0, 0});
    move_player(game, finish);
    game.frame(5);
    EXPECT_EQ(player.transform().position().z, finish);
    EXPECT_FLOAT_EQ(line_x(game), 1);
    EXPECT_FALSE(player._Rig->is_kinematic());

    // A hair beyond it: the hand-over puts the character back on the line and the finale takes it.
    move_player(game, finish + 0.01f);
    game.frame();
    EXPECT_GT(line_x(game), 1) << "the line shows where the character was";
    EXPECT_EQ(player.transform().position().z, finish);
    EXPECT_EQ(player._Rig->velocity(), jr::Vec3(0, 0, 0));
    EXPECT_TRUE(player._Rig->is_kinematic()) << "settled: the character is already down";
    EXPECT_EQ(player._Anim->current_state(), "Happy Idle");
    EXPECT_FALSE(player._trn_Roket_Emitor->active_self());
    EXPECT_FALSE(player._trn_Del_Plane->active_self());
}

} // namespace
