#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "obstacle_scene.h"
#include "obstacles/box_.h"
#include "obstacles/box_Boom.h"
#include "obstacles/box_Grav.h"
#include "obstacles/box_Kill.h"
#include "obstacles/box_Sph.h"
#include "obstacles/box_Z.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"

namespace {

using obstacle_test::expect_vec;
using obstacle_test::ObstacleScene;
using obstacle_test::Popup;

TEST(Box, EachVariantTakesItsNameAndMovesOutOfTheRays) {
    using Make = std::function<box_&(ObstacleScene&, jr::Vec3)>;
    // type is what type_name() reports and name is what the scene object ends up being called. The
    // two can differ: box_ and box_Sph are both named "Box", so a name does not identify the
    // variant.
    const struct {
        const char* type;
        Make make;
        const char* name;
    } cases[] = {
        {"box_", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_>(at); }, "Box"},
        {"box_Boom", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_Boom>(at); }, "box_Boom"},
        {"box_Grav", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_Grav>(at); }, "box_Grav"},
        {"box_Kill", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_Kill>(at); }, "box_Kill"},
        {"box_Sph", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_Sph>(at); }, "Box"},
        {"box_Z", [](ObstacleScene& s, jr::Vec3 at) -> box_& { return s.box<box_Z>(at); }, "box_Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ObstacleScene s;
        box_& b = c.make(s, {3, 0.5f, 10});
        EXPECT_EQ(b.object().name, c.name);
        EXPECT_EQ(b.object().layer(), jr::SceneObject::kIgnoreRaycastLayer);
        EXPECT_EQ(b._Rig.get(), b.object().get<jr::Body>());
        EXPECT_EQ(b.type_name(), c.type);
        // A downward ray of the track's kind passes through the box onto the floor.
        jr::RaycastHit hit;
        // The ray starts at y 5 above the box's own x and z and is 5 long, just enough to reach
        // the floor's top at 0. The box at y 0.5 lies in its way and would be the hit if its layer
        // were not skipped.
        ASSERT_TRUE(s.world->raycast({3, 5, 10}, {0, -1, 0}, 5, hit));
        EXPECT_EQ(&hit.collider->object(), s.floor);
    }
}

// The points go with the first contact of any kind, shown or silent as _b_score_only_GG says, and
// never again.
TEST(Box, PaysOnceOnItsFirstContact) {
    // paid and shown are separate results. With the floor first and only_gg set, the 5 points are
    // paid without a popup, and the player's later contact does not bring the popup after all.
    // Scores of 0 and -3 leave the total at 0.
    const struct {
        const char* name;
        int score;
        bool only_gg;
        bool first_is_player;
        bool shown;
        float paid;
    } cases[] = {
        {"floor first, shown only for the player", 5, true, false, false, 5},
        {"floor first, always shown", 5, false, false, true, 5},
        {"player first, shown only for the player", 5, true, true, true, 5},
        {"player first, always shown", 5, false, true, true, 5},
        {"no points", 0, false, true, false, 0},
        {"negative points", -3, false, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleScene s;
        box_& b = s.box<box_>({1, 3, 10}, [&](box_& b, jr::Body&) {
            b._score = c.score;
            b._b_score_only_GG = c.only_gg;
        });
        jr::Collider& floor = *s.floor->get<jr::Collider>();
        jr::Collider& first = c.first_is_player ? *s.gg_collider : floor;
        b.on_contact_begin(ObstacleScene::contact(first));
        // Moving the box between contacts tells the popups apart: one from the first contact
        // stands at {1, 3, 10}, while one from a later contact would stand at {1, 4, 12}.
        b.transform().set_position({1, 4, 12});
        b.on_contact_begin(ObstacleScene::contact(*s.gg_collider));
        b.on_contact_begin(ObstacleScene::contact(floor));

        // No frame has run since the contacts, so the points must be added within the contact call
        // itself.
        EXPECT_EQ(s.score->_real, c.paid);
        EXPECT_EQ(b._b_Score, c.score < 1); // a box without points keeps its flag
        const std::vector<Popup> shown = s.popups();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_EQ(shown[0].text, "+5");
        expect_vec(shown[0].at, {1, 3, 10});
    }
}

TEST(Box, APointedBoxDroppedOnTheFloorPaysAsItLands) {
    ObstacleScene s;
    box_& b = s.box<box_>({-2, 1.5f, 8}, [](box_& b, jr::Body&) { b._score = 7; });
    s.frames(10);
    EXPECT_EQ(s.score->_real, 0); // still falling
    // _b_Score turns false when the points are paid, so the loop stops on the frame of the
    // landing. The limit of 100 makes a box that never pays fail the test instead of hanging it.
    for (int i = 0; i < 100 && b._b_Score; ++i) s.frame();
    EXPECT_FALSE(b._b_Score);
    EXPECT_EQ(s.score->_real, 7);
    ASSERT_EQ(s.popups().size(), 1u);
    EXPECT_EQ(s.popups()[0].text, "+7");
}

// _life above -1 removes the box that long after its first contact; later contacts do not put it off.
TEST(Box, LifeCountsFromTheFirstContact) {
    // Only values above -1 start the countdown, so -0.5 already counts and, like 0, removes the
    // box in the frame of the contact. With 0.105 the box outlasts that frame and is gone after
    // ten more, eleven in all.
    const struct {
        float life;
        int frames_left; // frames the box survives after the frame of its first contact; -1: forever
    } cases[] = {{-2, -1}, {-1, -1}, {-0.5f, 0}, {0, 0}, {0.105f, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        ObstacleScene s;
        box_& b = s.box<box_>({0, 3, 10}, [&](box_& b, jr::Body& body) {
            b._life = c.life;
            body.set_use_gravity(false);
        });
        const jr::Ref<jr::SceneObject> obj(&b.object());
        jr::Collider& floor = *s.floor->get<jr::Collider>();
        b.on_contact_begin(ObstacleScene::contact(floor));
        s.frame();
        if (c.frames_left < 0) {
            for (int i = 0; i < 200; ++i) {
                ASSERT_TRUE(obj) << "gone after " << i << " more frames";
                // Contacts repeat at i = 0, 20, up to 180, so a removal wrongly started by a later
                // contact would also show.
                if (i % 20 == 0) obj->get<box_>()->on_contact_begin(ObstacleScene::contact(floor));
                s.frame();
            }
            EXPECT_TRUE(obj);
            continue;
        }
        for (int i = 0; i < c.frames_left; ++i) {
            // The assertion guards the next line, which reaches the box through the reference and
            // needs it alive.
            ASSERT_TRUE(obj) << "gone after " << i << " more frames";
            // A contact in every frame would keep pushing the removal back if each one restarted
            // the countdown, and the box would outlive frames_left.
            obj->get<box_>()->on_contact_begin(ObstacleScene::contact(floor));
            s.frame();
        }
        EXPECT_FALSE(obj);
    }
}

// From the first contact on, box_Grav and box_Sph keep to the plane across the track.
TEST(Box, GravAndSphLockToThePlaneAcrossTheTrackAtTheirFirstContact) {
    using Make = std::function<box_&(ObstacleScene&)>;
    const auto setup = [](auto&, jr::Body& body) {
        body.set_constraints(jr::Body::kFreezePositionX | jr::Body::kFreezeRotationZ);
        body.set_use_gravity(false);
    };
    const struct {
        const char* type;
        Make make;
    } cases[] = {
        {"box_Grav",
         [&](ObstacleScene& s) -> box_& {
             return s.box<box_Grav>({0, 3, 10}, setup);
         }},
        {"box_Sph",
         [&](ObstacleScene& s) -> box_& {
             return s.box<box_Sph>({0, 3, 10}, setup);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ObstacleScene s;
        box_& b = c.make(s);
        jr::Body& body = *b._Rig;
        s.frames(3);
        EXPECT_EQ(body.constraints(), jr::Body::kFreezePositionX | jr::Body::kFreezeRotationZ);

        b.on_contact_begin(ObstacleScene::contact(*s.gg_collider));
        EXPECT_EQ(body.constraints(),
                  jr::Body::kFreezePositionZ | jr::Body::kFreezeRotationX | jr::Body::kFreezeRotationY);
    }
}

TEST(Box, SphLosesTwoPercentOfItsVelocityEveryPhysicsStep) {
    ObstacleScene s;
    box_Sph& b = s.box<box_Sph>({0, 10, 10}, [](box_Sph&, jr::Body& body) { body.set_use_gravity(false); });
    jr::Body& body = *b._Rig;
    const jr::Vec3 v0{3, -4, 12};
    body.set_velocity(v0);
    // The loop brackets the halving point: 0.98^34 is about 0.503 and 0.98^35 about 0.493. From a
    // speed of 13 that gives roughly 6.54 after step 34 and 6.41 after step 35, on either side of
    // 6.5.
    for (int step = 1; step <= 35; ++step) {
        s.frame(); // one physics step
        expect_vec(body.velocity(), v0 * std::pow(0.98f, static_cast<float>(step)), 1e-3f);
        const float left = glm::length(body.velocity()) / glm::length(v0);
        if (step == 34) {
            EXPECT_GT(left, 0.5f);
        }
    }
    EXPECT_LT(glm::length(body.velocity()), 0.5f * glm::length(v0));
}

} // namespace
