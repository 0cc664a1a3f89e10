#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/detail/shape_math.h"

namespace jr::physics_detail {
namespace {

ShapeDims box_dims(Vec3 half) {
    ShapeDims d;
    d.kind = ShapeKind::Box;
    d.half_extents = half;
    return d;
}
ShapeDims sphere_dims(float r) {
    ShapeDims d;
    d.kind = ShapeKind::Sphere;
    d.radius = r;
    return d;
}
// half_segment is half the straight core without the round ends, so the capsule reaches
// half_segment + r from its centre along the axis. The axis is 0 for x, 1 for y and 2 for z.
ShapeDims capsule_dims(float r, float half_segment, int axis) {
    ShapeDims d;
    d.kind = ShapeKind::Capsule;
    d.radius = r;
    d.half_segment = half_segment;
    d.axis = axis;
    return d;
}

// For a miss, t and normal are placeholders that the test does not read. The directions have unit
// length, so t is a distance.
struct RayShapeCase {
    const char* name;
    ShapeDims shape;
    Pose pose;
    Vec3 origin, dir;
    float max_t;
    bool hit;
    float t;
    Vec3 normal;
};

class RayShape : public ::testing::TestWithParam<RayShapeCase> {};

TEST_P(RayShape, HitsAtTheSurfaceWithinTheRayInclusive) {
    const RayShapeCase& c = GetParam();
    float t = -1;
    Vec3 n(0);
    ASSERT_EQ(ray_shape(c.shape, c.pose, c.origin, c.dir, c.max_t, t, n), c.hit) << c.name;
    // After an expected miss the outputs are not checked, so nothing here relies on what ray_shape
    // leaves in them.
    if (!c.hit) return;
    EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
    EXPECT_NEAR(glm::length(n - c.normal), 0, 1e-5f) << c.name;
}

// Turns the y axis onto the x axis (pointing to -x), which lays an upright capsule on its side.
const Quat kTurnZ90 = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShape,
    ::testing::Values(
        RayShapeCase{"box top, ray ends on it",
                     box_dims({1, 0.5f, 1}),
                     {{0, -0.5f, 0}},
                     {0.3f, 5, 0},
                     {0, -1, 0},
                     5,
                     true,
                     5,
                     {0, 1, 0}},
        RayShapeCase{"box top, ray a little short",
                     box_dims({1, 0.5f, 1}),
                     {{0, -0.5f, 0}},
                     {0.3f, 5, 0},
                     {0, -1, 0},
                     4.99f,
                     false,
                     0,
                     {}},
        RayShapeCase{"box side, slanted",
                     box_dims({1, 1, 1}),
                     {},
                     {-3, 1, 0},
                     glm::normalize(Vec3(1, -0.5f, 0)),
                     10,
                     true,
                     std::sqrt(5.0f),
                     {-1, 0, 0}},
        RayShapeCase{
            "box passed beside", box_dims({1, 1, 1}), {}, {-3, 1.01f, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayShapeCase{"box behind the ray", box_dims({1, 1, 1}), {}, {3, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayShapeCase{
            "sphere front", sphere_dims(0.5f), {{0, 0, 4}}, {0, 0, 0}, {0, 0, 1}, 10, true, 3.5f, {0, 0, -1}},
        RayShapeCase{"sphere grazed",
                     sphere_dims(0.5f),
                     {{0, 0.5f, 4}},
                     {0, 0, 0},
                     {0, 0, 1},
                     10,
                     true,
                     4,
                     {0, -1, 0}},
        RayShapeCase{"sphere from inside", sphere_dims(0.5f), {}, {0, 0.1f, 0}, {0, 1, 0}, 10, false, 0, {}},
        RayShapeCase{"capsule end cap",
                     capsule_dims(0.5f, 0.5f, 1),
                     {},
                     {0, 5, 0},
                     {0, -1, 0},
                     10,
                     true,
                     4,
                     {0, 1, 0}},
        RayShapeCase{"capsule side",
                     capsule_dims(0.5f, 0.5f, 1),
                     {},
                     {-3, 0.2f, 0},
                     {1, 0, 0},
                     10,
                     true,
                     2.5f,
                     {-1, 0, 0}},
        RayShapeCase{"capsule turned onto its side",
                     capsule_dims(0.5f, 0.5f, 1),
                     {{0, 0, 0}, kTurnZ90},
                     {-5, 0, 0},
                     {1, 0, 0},
                     10,
                     true,
                     4,
                     {-1, 0, 0}},
        RayShapeCase{"capsule along z, from above",
                     capsule_dims(0.25f, 1, 2),
                     {{0, 0, 0}},
                     {0, 3, 0.9f},
                     {0, -1, 0},
                     10,
                     true,
                     2.75f,
                     {0, 1, 0}},
        RayShapeCase{"capsule from inside",
                     capsule_dims(0.5f, 0.5f, 1),
                     {},
                     {0, 0.8f, 0},
                     {0, 1, 0},
                     10,
                     false,
                     0,
                     {}}));

TEST(BallTouchesShape, CountsTouchingAsOverlapForEveryKind) {
    const ShapeDims cap = capsule_dims(0.5f, 1, 0); // along x, ends at x = ±1.5
    EXPECT_TRUE(ball_touches_shape(cap, {}, {1.5f, 0, 0}, 0));
    EXPECT_FALSE(ball_touches_shape(cap, {}, {1.51f, 0, 0}, 0));
    // Beside the core the limit is the sum of the radii, 0.5 + 0.4 = 0.9.
    EXPECT_TRUE(ball_touches_shape(cap, {}, {0, 0.9f, 0}, 0.4f));
    EXPECT_FALSE(ball_touches_shape(cap, {}, {0, 0.91f, 0}, 0.4f));
    const ShapeDims ball = sphere_dims(1);
    // The centres are 2 apart, exactly the sum of the radii; moving the ball to z = 0.99 opens a
    // gap of 0.01.
    EXPECT_TRUE(ball_touches_shape(ball, {{0, 0, 3}}, {0, 0, 1}, 1));
    EXPECT_FALSE(ball_touches_shape(ball, {{0, 0, 3}}, {0, 0, 0.99f}, 1));
}

} // namespace
} // namespace jr::physics_detail
