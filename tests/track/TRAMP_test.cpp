#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "support/expect_vec.h"
#include "support/shipped_templates.h"
#include "support/test_scene.h"
#include "track/Batut.h"
#include "track/TRAMP.h"

namespace {

constexpr float kDt = 1.0f / 60;
using jr::test::expect_vec;

// A camera rig 10 above the ground looking straight down. The picking surface "Ray" covers
// z in [-4, 0] with its top at y = 0; a box named "Wall" covers z in [2, 3] with its top at y = 1;
// beyond z = 3 the ray finds nothing.
class PadScene : public jr::test::TestScene {
  public:
    PadScene() {
        camera = &add_camera_rig({0, 10, 0}, {90, 0, 0});
        add_box("Ray", {0, -0.5f, -2}, {8, 1, 4});
        add_box("Wall", {0, 0.5f, 2.5f}, {8, 1, 1});

        pad = &scene.create("Pad");
        // Inactive until the renderers, colliders and materials are assigned, so the component
        // wakes with all of them in place.
        pad->set_active(false);
        jr::SceneObject& front = scene.create("Front", pad);
        jr::SceneObject& back = scene.create("Back", pad);
        tramp = &pad->add<TRAMP>();
        tramp->_Ren = front_ren = &front.add<jr::MeshRenderer>();
        tramp->_Ren_Back = back_ren = &back.add<jr::MeshRenderer>();
        tramp->_Coll = front_coll = &front.add<jr::BoxCollider>();
        tramp->_Coll_Back = back_coll = &back.add<jr::BoxCollider>();
        // The order matters: the first material is worn while drawing, the second once the pad is
        // placed.
        tramp->_mat = {&drawing, &placed};
        // Hidden at the start so that a test can see the press switch it on. The colliders stay
        // enabled, which the first-frame test relies on.
        front_ren->set_enabled(false);
        // Away from the hit points the tests use, so anchoring the pad shows as a change of
        // position.
        pad->transform().set_position({5, 5, 5});
        pad->set_active(true);
    }

    /// Where the camera ray through `px` meets the horizontal plane at `height`.
    jr::Vec3 ground_at(jr::Vec2 px, float height = 0) const {
        const jr::Ray r = camera->screen_point_to_ray(px);
        // Scales the direction until the ray reaches the height. From y = 10 straight down, the
        // factor for height 0 is (0 - 10) / -1 = 10, and for height 1 it is 9. The ray must not be
        // horizontal.
        return r.origin + r.direction * ((height - r.origin.y) / r.direction.y);
    }

    float time_scale() { return scene.time().time_scale(); }
    float step() { return scene.time().step_length(); }
    // Not the opposite of hollow(): with just one collider enabled both are false, so a
    // half-switched pad fails either check.
    bool solid() const { return front_coll->enabled() && back_coll->enabled(); }
    bool hollow() const { return !front_coll->enabled() && !back_coll->enabled(); }
    bool wears(const jr::Material& m) const {
        // Compares addresses, so the pad has to wear this very material on both sides, not a copy
        // of it.
        return front_ren->material.get() == &m && back_ren->material.get() == &m;
    }
    jr::Vec3 position() const { return pad->transform().position(); }
    // The drawn length is carried by the z scale, while x and y stay at 1.
    float length() const { return pad->transform().local_scale().z; }

    jr::Material drawing{"Drawing"}, placed{"Placed"};
    jr::Camera* camera = nullptr;
    jr::SceneObject* pad = nullptr;
    TRAMP* tramp = nullptr;
    jr::MeshRenderer* front_ren = nullptr;
    jr::MeshRenderer* back_ren = nullptr;
    jr::Collider* front_coll = nullptr;
    jr::Collider* back_coll = nullptr;

  private:
    void add_box(const char* name, jr::Vec3 center, jr::Vec3 size) {
        jr::SceneObject& o = scene.create(name);
        o.transform().set_position(center);
        o.add<jr::BoxCollider>().set_size(size);
    }
};

// Screen points: two on the picking surface, one on the wall, one where the ray finds nothing.
constexpr jr::Vec2 kNear{270, 300};
// Differs from kNear in both x and y, so a pad drawn between the two also has to turn.
constexpr jr::Vec2 kFar{380, 150};
constexpr jr::Vec2 kWall{270, 700};
constexpr jr::Vec2 kNothing{270, 950};

// Guards the other tests: if the camera or the boxes change, this one shows that a screen point
// has left its region.
TEST(TRAMP, TheLayoutOfTheTestScene) {
    PadScene s;
    // The screen points land where the tests expect them.
    EXPECT_LT(s.ground_at(kNear).z, 0);
    EXPECT_GT(s.ground_at(kNear).z, -4);
    EXPECT_LT(s.ground_at(kFar).z, s.ground_at(kNear).z);
    EXPECT_GT(s.ground_at(kFar).z, -4);
    // Measured at height 1 because the ray meets the top of the wall there, before it could reach
    // the ground.
    EXPECT_GT(s.ground_at(kWall, 1).z, 2);
    EXPECT_LT(s.ground_at(kWall, 1).z, 3);
    // Rays lean outwards as they go down, so one past z = 3 at height 1 is past 3.33 at height 0
    // and misses the wall altogether.
    EXPECT_GT(s.ground_at(kNothing, 1).z, 3);
}

TEST(TRAMP, StartsAtFullSpeedWithAStepOfTwoHundredths) {
    PadScene s;
    // Both values are set wrong on purpose, so the expected 1 and 0.02 can only come from the
    // pad's start.
    s.scene.time().set_time_scale(0.5f);
    s.scene.time().set_step_length(0.01f);
    s.frame();
    EXPECT_EQ(TRAMP::_.get(), s.tramp);
    EXPECT_FLOAT_EQ(s.time_scale(), 1);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
    EXPECT_TRUE(s.solid()) << "the authored colliders are left alone until the first press";
}

TEST(TRAMP, ADragDrawsThePadInSlowMotionAndTheReleaseMakesItSolid) {
    PadScene s;
    s.frame();
    s.press(kNear);
    const jr::Vec3 anchor = s.ground_at(kNear);
    EXPECT_FLOAT_EQ(s.time_scale(), 0.2f);
    EXPECT_FLOAT_EQ(s.step(), 0.004f);
    EXPECT_TRUE(s.hollow());
    EXPECT_TRUE(s.wears(s.drawing));
    EXPECT_TRUE(s.front_ren->enabled());
    expect_vec(s.position(), anchor, 1e-4f, "the anchor sits on the hit point");
    EXPECT_NEAR(s.length(), 0, 1e-4f) << "no length until the pointer moves";

    // While drawing the whole game runs at a fifth of its speed.
    const double clock = s.scene.time().time();
    s.frame([] {});
    EXPECT_NEAR(s.scene.time().time() - clock, 0.2 * kDt, 1e-6);

    s.drag(kFar);
    const jr::Vec3 tip = s.ground_at(kFar);
    expect_vec(s.position(), anchor, 1e-4f, "the anchor stays");
    EXPECT_NEAR(s.length(), glm::distance(anchor, tip), 1e-4f);
    expect_vec(s.pad->transform().forward(), glm::normalize(tip - anchor), 1e-4f,
               "the pad faces the pointer");
    EXPECT_FLOAT_EQ(s.pad->transform().local_scale().x, 1);
    EXPECT_FLOAT_EQ(s.pad->transform().local_scale().y, 1);
    EXPECT_TRUE(s.hollow());

    s.release(kFar);
    EXPECT_FLOAT_EQ(s.time_scale(), 1);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
    EXPECT_TRUE(s.solid());
    EXPECT_TRUE(s.wears(s.placed));
    EXPECT_NEAR(s.length(), glm::distance(anchor, tip), 1e-4f) << "the pad stays as drawn";
}

TEST(TRAMP, PressAndReleaseInOneFramePlaceTheAnchorWithNoLength) {
    PadScene s;
    s.frame();
    // Draws a long pad first; without it, the zero length expected below could be left over from
    // the start.
    s.press(kFar);
    s.drag(kNear);
    s.release(kNear);
    ASSERT_GT(s.length(), 1) << "a pad drawn before";
    s.frame();

    // Both events fall into a single input frame, so the pad has to anchor and be placed within
    // one update, without a frame of drawing in between.
    s.frame([&] {
        s.input.touch_down(1, kNear);
        s.input.touch_up(1, kNear);
    });
    expect_vec(s.position(), s.ground_at(kNear), 1e-4f, "anchor");
    EXPECT_FLOAT_EQ(s.length(), 0);
    EXPECT_FLOAT_EQ(s.time_scale(), 1);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
    EXPECT_TRUE(s.solid());
    EXPECT_TRUE(s.wears(s.placed));

    // Back to waiting: the next press draws again.
    s.frame();
    s.press(kFar);
    EXPECT_FLOAT_EQ(s.time_scale(), 0.2f);
    expect_vec(s.position(), s.ground_at(kFar), 1e-4f, "second anchor");
}

TEST(TRAMP, PointerOffTheSurfaceLeavesThePadAsItIsButStillSlowsAndRestores) {
    const struct {
        const char* what;
        jr::Vec2 px;
    } cases[] = {{"another collider", kWall}, {"nothing at all", kNothing}};
    for (const auto& c : cases) {
        // A new scene for each case, so the pad still has its starting position and a length of 1.
        PadScene s;
        s.frame();
        const jr::Vec3 before = s.position();
        s.press(c.px);
        EXPECT_FLOAT_EQ(s.time_scale(), 0.2f) << c.what;
        // The finger moves but stays off the picking surface, so neither the press nor the drag
        // may touch the pad.
        s.drag(c.px + jr::Vec2(10, 0));
        expect_vec(s.position(), before, 1e-4f, c.what);
        EXPECT_FLOAT_EQ(s.length(), 1) << c.what;
        s.release(c.px);
        EXPECT_FLOAT_EQ(s.time_scale(), 1) << c.what;
        EXPECT_FLOAT_EQ(s.step(), 0.02f) << c.what;
        EXPECT_TRUE(s.solid()) << c.what;
    }
}

TEST(TRAMP, TheAnchorKeepsItsOffsetFromTheMovingCameraRig) {
    PadScene s;
    s.frame();
    s.press(kNear);
    const jr::Vec3 anchor = s.ground_at(kNear);
    // Moves the rig between press and drag. The anchor was worked out before the move and the tip
    // is worked out after it, so only the anchor needs the 0.5 added.
    s.rig->transform().set_position({0, 10, 0.5f});
    s.drag(kFar);
    expect_vec(s.position(), anchor + jr::Vec3(0, 0, 0.5f), 1e-4f, "anchor moved with the rig");
    EXPECT_NEAR(s.length(), glm::distance(anchor + jr::Vec3(0, 0, 0.5f), s.ground_at(kFar)), 1e-4f);
}

TEST(TRAMP, APressOffTheSurfaceKeepsTheOffsetOfTheLastGoodPress) {
    PadScene s;
    s.frame();
    s.press(kNear);
    // The offset is rig position minus anchor. Later the rig stands 0.5 further along x, so rig
    // minus offset gives the first anchor moved by 0.5 in x.
    const jr::Vec3 offset = jr::Vec3(0, 10, 0) - s.ground_at(kNear);
    s.release(kNear);
    s.frame();

    // This press starts a drawing but finds no anchor of its own; the pad takes its place only
    // when the drag reaches the surface.
    s.press(kWall);
    s.rig->transform().set_position({0.5f, 10, 0});
    s.drag(kFar);
    expect_vec(s.position(), jr::Vec3(0.5f, 10, 0) - offset, 1e-4f, "anchored by the old offset");
    s.release(kFar);
}

TEST(TRAMP, APadDestroyedWhileDrawingLeavesNoSlowMotion) {
    PadScene s;
    s.frame();
    s.press(kNear);
    ASSERT_FLOAT_EQ(s.time_scale(), 0.2f);
    s.scene.destroy(*s.pad);
    // The finger is still down and moves over the surface, so the normal speed must come from the
    // pad's removal and not from a release.
    s.frame([&] { s.input.touch_move(1, kFar); });
    EXPECT_FLOAT_EQ(s.time_scale(), 1);
    EXPECT_FLOAT_EQ(s.step(), 0.02f);
}

TEST(Batut, NamesItsObjectBeforeItsFirstFrame) {
    jr::Scene scene;
    jr::SceneObject& o = scene.create("Pad");
    o.add<Batut>();
    // Adding the component leaves the name alone; the new name arrives during the first frame.
    EXPECT_EQ(o.name, "Pad");
    scene.frame(kDt);
    EXPECT_EQ(o.name, "Batut");
}

TEST(TRAMP, TheShippedPadIsHiddenUntilDrawnOnAPickingSurface) {
    // Declared before the scene, so the loaded content is destroyed after the scene that was built
    // from it.
    jr::test::ShippedTemplates shipped;
    jr::test::TestScene s;
    ASSERT_TRUE(shipped.load(s.scene));
    // The same camera as in PadScene, so kNear and kFar land on the same ground points.
    s.add_camera_rig({0, 10, 0}, {90, 0, 0});
    s.add_ground({.top = 0, .width = 20, .length = 20, .name = "Track"});
    jr::Scene& scene = s.scene;
    // A picking surface a hair above the track, as the levels lay theirs over a channel.
    s.add_collider("Ray", {0, -0.049f, -2}, {4, 0.1f, 8}, true);
    jr::SceneObject& pad =
        scene.instantiate(*scene.find_template("Batut"), {0, 0, 0}, jr::kIdentity, nullptr);
    const auto* front = pad.find("Front")->get<jr::MeshRenderer>();
    const auto* front_coll = pad.find("Front")->get<jr::Collider>();
    const auto* back_coll = pad.find("Back")->get<jr::Collider>();
    s.frame();
    EXPECT_FALSE(front->enabled());
    // Unlike the pad wired by hand, the shipped one has its colliders off and a length of 0 from
    // the first frame.
    EXPECT_FALSE(front_coll->enabled() || back_coll->enabled());
    EXPECT_FLOAT_EQ(pad.transform().local_scale().z, 0);

    s.press(kNear);
    EXPECT_TRUE(front->enabled());
    EXPECT_EQ(front->material->name(), "PadDrawing");
    // The surface is centred at -0.049 and 0.1 thick, so its top is at -0.049 + 0.05 = 0.001. The
    // track's top is at 0, and the tolerance is small enough to tell them apart.
    EXPECT_NEAR(pad.transform().position().y, 0.001f, 1e-5f) << "anchored on the surface, not the track";
    s.drag(kFar);
    EXPECT_GT(pad.transform().local_scale().z, 1);
    s.release(kFar);
    EXPECT_EQ(front->material->name(), "PadPlaced");
    EXPECT_TRUE(front_coll->enabled() && back_coll->enabled());
    EXPECT_FLOAT_EQ(scene.time().time_scale(), 1);
}

} // namespace
