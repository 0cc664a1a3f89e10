// The edges of the track, on the real game scene: a runner steered as far as it goes stands and
// runs on the track, and the camera shows it whole.
#include <gtest/gtest.h>

#include <string>

#include "game/ALL.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "player/GG.h"
#include "support/game_fixture.h"

namespace {

using game_test::GameFixture;

std::size_t count_from(const GameFixture& game, std::size_t from, const std::string& prefix) {
    std::size_t n = 0;
    for (const std::string& l : game.lines_from(from)) n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST(TrackEdge, ARunnerComingDownAtTheEdgeLandsOnTheTrackAndRunsOn) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        GameFixture game;
        game.close_help();
        // Dragged across the whole width while flying, then let go: the cursor is at its ±2.3.
        game.hold(270, 400);
        for (int i = 1; i <= 10; ++i) game.move(270 + side * 27.0f * static_cast<float>(i), 400);
        game.frame(140);
        ASSERT_GT(side * game.gg()->transform().position().x, 2.0f) << "reached the edge";
        game.release();
        const std::size_t from = game.lines().size();
        ASSERT_TRUE(game.run_until([&] { return count_from(game, from, "---- ") > 0; }, 200));
        EXPECT_EQ(game.lines_from(from).back(), "stat Run");
        EXPECT_EQ(count_from(game, from, "---- Track"), 1u) << game.lines_from(from).front();
        const float z = game.gg()->transform().position().z;
        game.frame(90); // the finger stays up
        EXPECT_EQ(count_from(game, from, "stat Idle"), 0u) << "stopped on a ledge";
        EXPECT_GT(game.gg()->transform().position().z, z + 3) << "runs on with the finger up";
        EXPECT_LT(game.gg()->transform().position().y, 0.1f);
    }
}

TEST(TrackEdge, TheCameraShowsTheRunnerWholeAtTheEdgeOfItsReach) {
    // On the ground and in flight (the camera rig rises with a runner above 3).
    for (const float height : {0.0f, 6.0f}) {
        for (const float x : {-2.3f, 2.3f}) {
            SCOPED_TRACE("x " + std::to_string(x) + ", height " + std::to_string(height));
            GameFixture game;
            game.close_help();
            GG& player = *game.gg();
            player.stop_all_sequences();
            player._Rig->set_constraints(jr::Body::kFreezeAll);
            const float z = player.transform().position().z;
            player.transform().set_position({x, height, z});
            game.frame(90); // the rig has caught up with the runner
            const jr::Camera& cam = *jr::Camera::main(game.scene());
            // The runner's outline: shoulders and hands reach 0.35 to each side, the helmet 1.9 up.
            for (const float dx : {-0.35f, 0.35f})
                for (const float dy : {0.0f, 1.9f}) {
                    const jr::Vec3 s = cam.world_to_screen_point({x + dx, height + dy, z});
                    EXPECT_GT(s.z, 0);
                    EXPECT_GE(s.x, 0) << dx << ", " << dy;
                    EXPECT_LE(s.x, static_cast<float>(cam.viewport_width())) << dx << ", " << dy;
                    EXPECT_GE(s.y, 0);
                    EXPECT_LE(s.y, static_cast<float>(cam.viewport_height()));
                }
        }
    }
}

} // namespace
