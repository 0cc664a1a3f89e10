/*
 * Checks the rays a camera sends through given pixels and how the main camera of a scene is
 * chosen. The ray tests use a portrait camera under a turned rig and compare with the camera's
 * world transform, so the parent's rotation counts. The main camera test changes one scene step by
 * step, and each check relies on the changes before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace {

using jr::Vec2;
using jr::Vec3;

// Compares by the distance between the two vectors, not per component, and prints the first one on
// failure.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_LT(glm::length(a - b), eps) << a.x << " " << a.y << " " << a.z;
}

class CameraRay : public ::testing::Test {
  protected:
    void SetUp() override {
        // A rig turned to the right, with the camera raised, pulled back and tilted down under it.
        rig.transform().set_position({3, 0, 10});
        rig.transform().set_euler({0, 30, 0});
        cam_obj.transform().set_local_position({0, 4, -6});
        cam_obj.transform().set_local_euler({20, 0, 0});
        cam.set_viewport(540, 960);
    }
    // Declared in the order the initialisers need: the scene, the rig, the camera's object, then
    // the camera.
    jr::Scene scene;
    jr::SceneObject& rig = scene.create("Rig");
    jr::SceneObject& cam_obj = scene.create("Camera", &rig);
    jr::Camera& cam = cam_obj.add<jr::Camera>();
};

TEST_F(CameraRay, ThroughTheCentreLooksAlongTheCameraForward) {
    const jr::Ray ray = cam.screen_point_to_ray({270, 480});
    expect_near(ray.direction, cam_obj.transform().forward());
    // It starts on the near plane, straight ahead of the camera.
    expect_near(ray.origin, cam_obj.transform().position() + cam_obj.transform().forward() * cam.near_plane);
}

TEST_F(CameraRay, EdgesOfTheScreenAreHalfTheFieldOfViewAway) {
    const float half_v = cam.fov / 2;
    // The field of view is vertical, and the width scales the tangent, not the angle. With half_v
    // = 30 degrees, 0.577 * 540 / 960 is about 0.325, which gives about 18 degrees.
    const float half_h = glm::degrees(std::atan(std::tan(glm::radians(half_v)) * 540.0f / 960.0f));
    const jr::Transform& t = cam_obj.transform();
    struct Case {
        Vec2 px;
        Vec3 toward; // which way from forward the ray leans
        float degrees;
    };
    // Pixel y grows upward, so 960 is the top edge and leans toward up.
    for (const Case& c : {Case{{270, 960}, t.up(), half_v}, Case{{270, 0}, -t.up(), half_v},
                          Case{{540, 480}, t.right(), half_h}, Case{{0, 480}, -t.right(), half_h}}) {
        const Vec3 d = cam.screen_point_to_ray(c.px).direction;
        EXPECT_NEAR(jr::angle_between(d, t.forward()), c.degrees, 1e-2f);
        // The angle is the same on both sides of forward, so the sign of this product tells a ray
        // to the right from one to the left.
        EXPECT_GT(glm::dot(d, c.toward), 0);
    }
}

TEST(MainCamera, IsTheFirstActiveOneMarkedMain) {
    jr::Scene scene;
    auto& side = scene.create("Side");
    // Side comes first in the scene but is not marked main, so it must be passed over in all the
    // checks. The other two cameras leave is_main at its default, which the test expects to be
    // true.
    side.add<jr::Camera>().is_main = false;
    auto& a = scene.create("A");
    auto& cam_a = a.add<jr::Camera>();
    auto& b = scene.create("B");
    auto& cam_b = b.add<jr::Camera>();
    EXPECT_EQ(jr::Camera::main(scene), &cam_a);
    a.set_active(false);
    EXPECT_EQ(jr::Camera::main(scene), &cam_b);
    scene.destroy(b);
    // Runs a frame after the destroy call and before the check. With A inactive and B gone no
    // candidate is left, so the result is null rather than Side.
    scene.frame(0.02f);
    EXPECT_EQ(jr::Camera::main(scene), nullptr);
    a.set_active(true);
    EXPECT_EQ(jr::Camera::main(scene), &cam_a);

    jr::Scene other; // cameras of one scene are not another's
    EXPECT_EQ(jr::Camera::main(other), nullptr);
}

} // namespace
