/*
 * Checks that turning a world point into a screen point and turning a screen point into a ray undo
 * each other, in both directions. The fixture hangs a tilted camera under a turned rig, so an
 * error in the parent's transform or in the portrait aspect ratio shows up. Screen points carry
 * pixels in x and y and the depth along the view axis in z.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace {

using jr::Vec2;
using jr::Vec3;

// A camera like the game's: on a rig that is turned, raised and pulled back, tilted down, on a
// portrait viewport.
class CameraScreenPoint : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.transform().set_position({1, 0, 20});
        rig.transform().set_euler({0, -15, 0});
        cam_obj.transform().set_local_position({0, 6.2f, -6.8f});
        cam_obj.transform().set_local_euler({27, 0, 0});
        cam.fov = 55;
        cam.set_viewport(540, 960);
    }
    // Each member's initialiser uses the ones above it, so this order must stay. SetUp runs after
    // all of them exist.
    jr::Scene scene;
    jr::SceneObject& rig = scene.create("Rig");
    jr::SceneObject& cam_obj = scene.create("Camera", &rig);
    jr::Camera& cam = cam_obj.add<jr::Camera>();
};

TEST_F(CameraScreenPoint, RayThroughTheScreenPointOfAWorldPointPassesThroughIt) {
    const Vec3 points[] = {{1, 0, 24}, {-1.5f, 0, 30}, {2, 3, 22}, {0.3f, -0.2f, 45}};
    for (const Vec3& p : points) {
        const Vec3 s = cam.world_to_screen_point(p);
        // A point must be in front of the camera for its pixel to lead back to it, so this is
        // checked first.
        ASSERT_GT(s.z, 0) << p.z;
        const jr::Ray ray = cam.screen_point_to_ray({s.x, s.y});
        // Distance from p to the ray's line.
        const Vec3 to = p - ray.origin;
        // Takes away the part of the offset that lies along the ray and measures the rest. This
        // gives the distance only if the direction has unit length.
        const float off = glm::length(to - ray.direction * glm::dot(to, ray.direction));
        EXPECT_LT(off, 1e-3f) << p.x << " " << p.y << " " << p.z;
    }
}

TEST_F(CameraScreenPoint, ScreenPointsComeBackFromTheWorldPointsTheirRaysReach) {
    const Vec2 pixels[] = {{270, 480}, {10, 20}, {530, 950}, {100, 700}};
    for (const Vec2& px : pixels) {
        const jr::Ray ray = cam.screen_point_to_ray(px);
        // Any positive distance along the ray should give the same pixel; 12 is just one choice.
        const Vec3 s = cam.world_to_screen_point(ray.origin + ray.direction * 12.0f);
        EXPECT_NEAR(s.x, px.x, 0.01f);
        EXPECT_NEAR(s.y, px.y, 0.01f);
    }
}

TEST_F(CameraScreenPoint, DepthIsAlongTheViewAxisAndNotPositiveBehindTheCamera) {
    const Vec3 eye = cam_obj.transform().position();
    const Vec3 fwd = cam_obj.transform().forward();
    EXPECT_NEAR(cam.world_to_screen_point(eye + fwd * 7.0f).z, 7.0f, 1e-4f);
    const Vec3 centre = cam.world_to_screen_point(eye + fwd * 7.0f);
    EXPECT_NEAR(centre.x, 270, 0.01f);
    EXPECT_NEAR(centre.y, 480, 0.01f);
    EXPECT_LE(cam.world_to_screen_point(eye - fwd * 3.0f).z, 0);
    // The eye itself has no depth, so its pixel is meaningless and z alone is checked. Callers can
    // use z > 0 to tell that a point is in view depth.
    EXPECT_LE(cam.world_to_screen_point(eye).z, 0);
}

} // namespace
