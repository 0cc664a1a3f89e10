/*
 * Checks what objects leave behind when they are destroyed: fx_Dest_Par throws a burst of
 * short-lived pieces, and fx_Dest_On puts one template in the object's place. The burst tests
 * share a scene with a piece template and a box. A test adjusts the box's settings, calls smash to
 * destroy it and run a frame, then looks at the copies under the level root. Static counters in
 * the pieces record creations and destructions, which also reveals pieces that came and went
 * within one frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/fx_Dest_On.h"
#include "effects/fx_Dest_Par.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_registry.h"
#include "support/test_scene.h"

namespace {

using jr::test::kFrame;
using jr::test::Manager;
using jr::test::TestScene;

/// Counts the pieces that came and went.
struct PieceSpy : jr::Behaviour {
    // Static because the pieces are copies that the test never holds at creation. The template
    // carries a spy as well, and the tests that expect a count of 0 rely on it not being counted.
    inline static int created = 0;
    inline static int destroyed = 0;
    void on_create() override { ++created; }
    void on_destroy() override { ++destroyed; }
};

// A piece template (a weightless body drawn by a child) and a box that bursts into pieces.
class DebrisScene : public TestScene {
  public:
    DebrisScene() {
        add_manager(Manager::Dormant, "LEVEL 3");
        jr::TypeRegistry::instance().add<PieceSpy>("PieceSpy");
        // The counters outlive a scene, so each new one resets them, before its template is built.
        PieceSpy::created = PieceSpy::destroyed = 0;

        jr::SceneObject& piece = make_template("Debris");
        piece_body = &piece.add<jr::Body>();
        // Without gravity the velocity read a frame after the burst is still the launch velocity.
        piece_body->set_use_gravity(false);
        piece.add<jr::BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
        piece.add<PieceSpy>();
        // The renderer sits on a child, so the box's look has to reach below the root of a piece;
        // look() reads it from child 0.
        scene.create("Look", &piece).add<jr::MeshRenderer>().material = &plain;

        box = &scene.create("Box", level);
        box->transform().set_position({1, 0, 5});
        box_ren = &box->add<jr::MeshRenderer>();
        box_ren->material = &red;
        burst = &box->add<fx_Dest_Par>();
        // The list holds the template's body, not its object, yet a whole piece with its child is
        // what gets copied.
        burst->_pref_Par = {piece_body};
        burst->_kol = 5;
        burst->_life = 0.5f;
        burst->_mov_ot = 2;
        burst->_mov_do = 4;
        burst->_rot_ot = -3;
        burst->_rot_do = 6;
        frames(1);
    }
    /// Destroys the box and runs the frame in which that happens.
    void smash() {
        scene.destroy(*box);
        frames(1);
    }
    std::vector<jr::SceneObject*> pieces() const { return level_children("Debris"); }
    static jr::Body& body(jr::SceneObject* p) { return *p->get<jr::Body>(); }
    static const jr::Material* look(jr::SceneObject* p) {
        return p->child(0)->get<jr::MeshRenderer>()->material.get();
    }

    jr::Material plain{"Plain"}, red{"Red"};
    jr::Body* piece_body = nullptr;
    jr::SceneObject* box = nullptr;
    jr::MeshRenderer* box_ren = nullptr;
    fx_Dest_Par* burst = nullptr;
};

// The box stands at (1, 0, 5) and its pieces start at (1, 0.5, 4.4), half a unit up and 0.6 back
// along z, with no rotation.
TEST(fx_Dest_Par, ABurstThrowsItsPiecesFromOnePointEachWithItsOwnSpeedAndSpin) {
    DebrisScene s;
    s.red.color = {0.9f, 0.1f, 0.1f, 1};
    s.smash();
    const auto pieces = s.pieces();
    ASSERT_EQ(pieces.size(), 5u);
    std::set<float> speeds, spins;
    for (jr::SceneObject* p : pieces) {
        const jr::Vec3 at = p->transform().position();
        EXPECT_FLOAT_EQ(at.x, 1);
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_FLOAT_EQ(at.z, 4.4f);
        EXPECT_EQ(p->transform().rotation(), jr::kIdentity);

        const jr::Vec3 v = DebrisScene::body(p).velocity();
        const float speed = glm::length(v);
        // The small margin absorbs float rounding, as the speed is recovered from the length of a
        // rotated vector.
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        EXPECT_NEAR(v.z, 0, 1e-5f) << "an upright object throws across the track, in x and y";
        // Turning the up axis by an angle a about z gives (-sin a, cos a), so atan2(-x, y) yields
        // a again: a throw towards -x reads as 90 degrees.
        const float degrees = glm::degrees(std::atan2(-v.x, v.y));
        EXPECT_NEAR(degrees, std::round(degrees), 1e-2f) << "whole degrees about world z";
        speeds.insert(speed);

        const jr::Vec3 w = DebrisScene::body(p).angular_velocity();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(w[i], -3);
            EXPECT_LE(w[i], 6);
        }
        spins.insert(w.x);
        EXPECT_EQ(DebrisScene::look(p)->color, s.red.color) << "pieces wear the box's look";
    }
    // Two different values are enough to show that the pieces do not share one draw; asking for
    // five could fail on a chance repeat.
    EXPECT_GT(speeds.size(), 1u);
    EXPECT_GT(spins.size(), 1u);

    // Half a second is 30 frames. The checks stand 28 and 31 frames after the smash, which leaves
    // room for the exact frame of removal.
    s.frames(28);
    EXPECT_EQ(s.pieces().size(), 5u);
    s.frames(3);
    EXPECT_TRUE(s.pieces().empty()) << "gone half a second later";
    EXPECT_EQ(PieceSpy::destroyed, 5);
}

TEST(fx_Dest_Par, PiecesLaunchAlongTheDestroyedObjectsOwnUpAxis) {
    DebrisScene s;
    // The spread is a turn about world z, which leaves a vector along z unchanged, so the pieces
    // all fly towards +z and differ only in speed.
    s.box->transform().set_euler({90, 0, 0}); // its up axis now points along world +z
    s.smash();
    ASSERT_EQ(s.pieces().size(), 5u);
    for (jr::SceneObject* p : s.pieces()) {
        const jr::Vec3 v = DebrisScene::body(p).velocity();
        EXPECT_NEAR(v.x, 0, 1e-4f);
        EXPECT_NEAR(v.y, 0, 1e-4f);
        EXPECT_GE(v.z, 2 - 1e-4f);
    }
}

TEST(fx_Dest_Par, PiecesWithNoLifeAreGoneAtTheEndOfTheFrameTheyAppearIn) {
    DebrisScene s;
    s.burst->_life = 0;
    s.smash();
    // No pieces are left to look at after the frame, so the counters have to show that five
    // existed at all.
    EXPECT_EQ(PieceSpy::created, 5);
    EXPECT_EQ(PieceSpy::destroyed, 5);
    EXPECT_TRUE(s.pieces().empty());
}

TEST(fx_Dest_Par, WithNoSpeedThePiecesStartAtRestButSpin) {
    DebrisScene s;
    // The range of 2 to 4 still applies, so the zero velocity comes from _speed. Spin is separate:
    // with _rot_ot at 1 each component is at least 1, and so is the length.
    s.burst->_speed = 0;
    s.burst->_rot_ot = 1;
    s.smash();
    ASSERT_EQ(s.pieces().size(), 5u);
    for (jr::SceneObject* p : s.pieces()) {
        EXPECT_EQ(DebrisScene::body(p).velocity(), jr::Vec3(0));
        EXPECT_GE(glm::length(DebrisScene::body(p).angular_velocity()), 1.0f);
    }
}

TEST(fx_Dest_Par, WithoutTheParentsLookPiecesKeepTheirOwnAndTheBoxNeedsNoRenderer) {
    DebrisScene s;
    s.burst->_b_mat_Parent = false;
    // With no material on the box, a look taken from it would show up as null instead of `plain`.
    s.box->get<jr::MeshRenderer>()->material = nullptr;
    s.smash();
    ASSERT_EQ(s.pieces().size(), 5u);
    for (jr::SceneObject* p : s.pieces()) EXPECT_EQ(DebrisScene::look(p), &s.plain);
}

TEST(fx_Dest_Par, PiecesKeepALookThatWasTheDestroyedRenderersOwn) {
    DebrisScene s;
    // This material belongs to the box's renderer, unlike `red`, which the fixture keeps alive.
    // The extra frames after the smash let the box go before the pieces are examined.
    s.box_ren->own_material().color = {0.1f, 0.8f, 0.2f, 1};
    s.smash();
    s.frames(2);
    ASSERT_EQ(s.pieces().size(), 5u);
    for (jr::SceneObject* p : s.pieces()) {
        ASSERT_NE(DebrisScene::look(p), nullptr) << "the box's own material went with the box";
        EXPECT_EQ(DebrisScene::look(p)->color, jr::Color(0.1f, 0.8f, 0.2f, 1));
    }
}

TEST(fx_Dest_Par, NothingComesOutDuringTeardownOrWithoutACount) {
    // The teardown case keeps a count of 5, so nothing but the flag can hold the pieces back; the
    // other two leave the flag clear and vary the count.
    const struct {
        const char* what;
        bool tearing_down;
        int kol;
    } cases[] = {{"teardown", true, 5}, {"count 0", false, 0}, {"negative count", false, -2}};
    for (const auto& c : cases) {
        DebrisScene s;
        s.all->_b_isApplicationQuitting = c.tearing_down;
        s.burst->_kol = c.kol;
        s.smash();
        EXPECT_EQ(PieceSpy::created, 0) << c.what;
    }
}

TEST(fx_Dest_Par, ACountWithNoTemplatesIsReportedNotACrash) {
    DebrisScene s;
    // The count stays at 5 with nothing to choose from. A single warning is expected for the whole
    // burst, not one per piece, and it must name the object's path and the empty field.
    s.burst->_pref_Par.clear();
    s.smash();
    EXPECT_EQ(PieceSpy::created, 0);
    const std::vector<std::string>& warnings = s.log.warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LEVEL 3/Box"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("_pref_Par"), std::string::npos) << warnings[0];
}

TEST(fx_Dest_On, LeavesItsTemplateInTheDestroyedObjectsPlaceUnlessTearingDown) {
    for (const bool tearing_down : {false, true}) {
        TestScene s;
        s.add_manager(Manager::Dormant, "LEVEL 3");
        jr::SceneObject& remains = s.make_template("Remains");
        jr::SceneObject& crate = s.scene.create("Crate", s.level);
        crate.transform().set_position({-1, 2, 30});
        // The turn of 45 degrees is there to show that the remains take over the position but not
        // the rotation.
        crate.transform().set_euler({0, 45, 0});
        crate.add<fx_Dest_On>()._pref_Dest = &remains;
        s.frames(1);
        // Set after the first frame, so the crate has already lived through a normal frame when
        // teardown begins.
        s.all->_b_isApplicationQuitting = tearing_down;
        s.scene.destroy(crate);
        s.frames(1);
        const auto left = s.level_children("Remains");
        if (tearing_down) {
            EXPECT_TRUE(left.empty());
            continue;
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->transform().position(), jr::Vec3(-1, 2, 30));
        EXPECT_EQ(left[0]->transform().rotation(), jr::kIdentity);
        EXPECT_TRUE(left[0]->active_in_hierarchy());
    }
}

} // namespace
