#include <gtest/gtest.h>

#include "obstacle_scene.h"
#include "obstacles/box_Z.h"
#include "platform/physics/collider.h"
#include "platform/scene/random.h"

namespace {

using obstacle_test::expect_vec;
using obstacle_test::kStep;
using obstacle_test::ObstacleScene;

/// A seed whose first draw in [0, 100) is `draw`.
int seed_drawing(int draw) {
    for (int seed = 0;; ++seed) {
        jr::Random r(0);
        r.set_seed(seed);
        if (r.range(0, 100) == draw) return seed;
    }
}

box_Z& kicked(ObstacleScene& s, float mass = 2) {
    return s.box<box_Z>(
        {0, 5, 10},
        [](box_Z&, jr::Body& body) {
            body.set_use_gravity(false);
            body.set_constraints(jr::Body::kFreezeAll);
        },
        1, mass);
}

// The player always kicks it, without a draw; anything else kicks it for the draws 0 to 32 of [0, 100).
TEST(BoxZ, KicksForThePlayerAlwaysAndOtherwiseForOneThirdOfTheDraws) {
    const struct {
        const char* name;
        bool player;
        int draw;
        bool kicked;
    } cases[] = {
        {"player", true, 99, true},    {"draw 0", false, 0, true},    {"draw 32", false, 32, true},
        {"draw 33", false, 33, false}, {"draw 99", false, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleScene s;
        box_Z& b = kicked(s);
        jr::Body& body = *b._Rig;
        jr::Collider& other = c.player ? *s.gg_collider : s.add_collider("Piece", {5, 5, 10});
        s.scene.random().set_seed(seed_drawing(c.draw));
        const jr::Random before = s.scene.random();

        b.on_contact_begin(ObstacleScene::contact(other));
        EXPECT_EQ(body.constraints(), jr::Body::kFreezeNone);
        jr::Random untouched = before;
        if (c.player) {
            EXPECT_EQ(s.scene.random().range(0, 1000), untouched.range(0, 1000)) << "no draw made";
        }

        s.frame(); // the force acts over the next physics step: dv = F * dt / m
        const jr::Vec3 want = c.kicked ? jr::Vec3(0, 333, -222) * (kStep / 2) : jr::Vec3(0, 0, 0);
        expect_vec(body.velocity(), want);
    }
}

TEST(BoxZ, SpeedIsHeldTo15AtTheStartOfEveryStep) {
    const struct {
        const char* name;
        jr::Vec3 v;
        jr::Vec3 want;
    } cases[] = {
        {"fast", {0, 30, 40}, {0, 9, 12}},
        {"at the limit", {0, 9, 12}, {0, 9, 12}},
        {"slow", {3, -4, 0}, {3, -4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleScene s;
        box_Z& b = kicked(s);
        b._Rig->set_constraints(jr::Body::kFreezeNone);
        b._Rig->set_velocity(c.v);
        s.frame();
        expect_vec(b._Rig->velocity(), c.want);
    }
    // A kick that throws a light box faster than 15 is cut back on the step after.
    ObstacleScene s;
    box_Z& b = kicked(s, 0.1f);
    b.on_contact_begin(ObstacleScene::contact(*s.gg_collider));
    s.frame();
    EXPECT_GT(glm::length(b._Rig->velocity()), 15);
    s.frame();
    EXPECT_NEAR(glm::length(b._Rig->velocity()), 15, 1e-3f);
}

} // namespace
