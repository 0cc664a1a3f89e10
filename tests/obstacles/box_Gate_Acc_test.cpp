#include <gtest/gtest.h>

#include "obstacle_scene.h"
#include "obstacles/box_Gate_Acc.h"
#include "platform/physics/box_collider.h"

namespace {

using obstacle_test::expect_vec;
using obstacle_test::ObstacleScene;

// The gate changes the player's velocity by 3 toward its own local -x on the step the player's "GG"
// collider enters and on each step it stays, whatever the player's mass.
TEST(BoxGateAcc, PushesThePlayerTowardItsLocalMinusX) {
    const struct {
        const char* name;
        jr::Vec3 euler;
        jr::Vec3 push;
    } cases[] = {
        {"unturned: left", {0, 0, 0}, {-1, 0, 0}},
        {"turned about y: forward", {0, 90, 0}, {0, 0, 1}},
        {"turned about z: up", {0, 0, -90}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleScene s;
        jr::BoxCollider& gate = s.add_collider("Gate", {0, 21, 0}, {1, 1, 1}, true);
        gate.set_size({30, 30, 30}); // the player stays inside however it is pushed
        gate.object().transform().set_euler(c.euler);
        gate.object().add<box_Gate_Acc>();
        s.player_body->set_mass(7);
        s.frame(); // enters
        expect_vec(s.player_body->velocity(), c.push * 3.0f);
        s.frames(2); // stays
        expect_vec(s.player_body->velocity(), c.push * 9.0f);
    }
}

TEST(BoxGateAcc, LetsEverythingElsePass) {
    ObstacleScene s;
    s.gg_collider->object().name = "Runner";
    jr::BoxCollider& gate = s.add_collider("Gate", {0, 21, 0}, {1, 1, 1}, true);
    gate.set_size({30, 30, 30});
    gate.object().add<box_Gate_Acc>();
    s.frames(3);
    expect_vec(s.player_body->velocity(), {0, 0, 0});
}

} // namespace
