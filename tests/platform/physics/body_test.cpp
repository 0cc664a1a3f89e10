#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/root_motion.h"

namespace jr::test {
namespace {

using Motion = PhysicsTest;

TEST_F(Motion, BodyFallsAndComesToRestOnABox) {
    ground();
    SceneObject& b = ball("Ball", {0, 3, 0});
    // Half a second of fall is about 1.27 units, from y = 3 to roughly 1.73.
    step(30);
    EXPECT_LT(b.transform().position().y, 2.5f) << "it falls";
    step(150);
    // The ball's radius is 0.5, so its centre ends that far above the ground.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f) << "it rests on the top at y = 0";
    EXPECT_NEAR(glm::length(b.get<Body>()->velocity()), 0, 0.01f);
}

TEST_F(Motion, FreeFallFollowsGravityExactlyAndCanBeSwitchedOff) {
    SceneObject& a = ball("A", {0, 10, 0});
    SceneObject& b = ball("B", {5, 10, 0});
    b.get<Body>()->set_use_gravity(false);
    step(30);
    // Gravity adds the same amount in each step, so 30 steps give -9.81 * 0.5 = -4.905.
    EXPECT_NEAR(a.get<Body>()->velocity().y, -9.81f * 30 * kStep, 1e-4f);
    EXPECT_EQ(b.get<Body>()->velocity(), Vec3(0));
    EXPECT_EQ(b.transform().position(), Vec3(5, 10, 0));
}

// Velocity changes and impulses happen at once; forces and accelerations over the next step.
struct ForceCase {
    ForceMode mode;
    float mass;
    Vec3 input;
    Vec3 before_step; // velocity right after add_force
    Vec3 after_step;  // velocity after one step
};

// Joins the world fixture with the table, so each ForceCase runs in a new world.
class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    const ForceCase& c = GetParam();
    SceneObject& o = ball("B", {0, 10, 0}, 0.5f, c.mass);
    Body& body = *o.get<Body>();
    body.set_use_gravity(false);
    body.set_angular_drag(0);
    // Puts the body in the world first, so add_force() acts on a live body; a velocity change made
    // before that has its own test below.
    step(); // in the world, at rest
    body.add_force(c.input, c.mode);
    EXPECT_NEAR(glm::length(body.velocity() - c.before_step), 0, 1e-5f);
    step();
    EXPECT_NEAR(glm::length(body.velocity() - c.after_step), 0, 1e-5f);
}

constexpr float kDt = PhysicsTest::kStep;
INSTANTIATE_TEST_SUITE_P(
    Body, ForceModes,
    ::testing::Values(
        ForceCase{ForceMode::VelocityChange, 0.1f, {0, 5, 0}, {0, 5, 0}, {0, 5, 0}},
        ForceCase{ForceMode::VelocityChange, 50.0f, {0, 5, 0}, {0, 5, 0}, {0, 5, 0}},
        ForceCase{ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        ForceCase{ForceMode::Force, 2.0f, {10, 0, 0}, {0, 0, 0}, {10 * kDt / 2, 0, 0}},
        ForceCase{
            ForceMode::Force, 0.5f, {0, 333, -222}, {0, 0, 0}, {0, 333 * kDt / 0.5f, -222 * kDt / 0.5f}},
        ForceCase{ForceMode::Acceleration, 7.0f, {0, 0, 3}, {0, 0, 0}, {0, 0, 3 * kDt}}));

TEST_F(Motion, AVelocityChangeBeforeTheBodyReachedTheWorldIsKept) {
    // A copy spawned and launched in the same frame: its Bullet body is built only at the next step.
    SceneObject& o = ball("B", {0, 10, 0});
    o.get<Body>()->set_use_gravity(false);
    o.get<Body>()->add_force({0, 5, 0}, ForceMode::VelocityChange);
    // Read before any step, so the velocity has to be remembered by the Body itself.
    EXPECT_EQ(o.get<Body>()->velocity(), Vec3(0, 5, 0));
    step();
    EXPECT_EQ(o.get<Body>()->velocity(), Vec3(0, 5, 0));
    EXPECT_NEAR(o.transform().position().y, 10 + 5 * kStep, 1e-5f);
}

TEST_F(Motion, DragSlowsByOneOverOnePlusDragTimesStep) {
    SceneObject& o = ball("B", {0, 10, 0});
    Body& body = *o.get<Body>();
    body.set_use_gravity(false);
    body.set_drag(3);
    body.set_velocity({6, 0, 0});
    step(2);
    // Two steps with k = 1 / 1.05 bring 6 down to about 5.44.
    const float k = 1 / (1 + 3 * kStep);
    EXPECT_NEAR(body.velocity().x, 6 * k * k, 1e-5f);
}

TEST_F(Motion, FrozenAxesHoldAgainstVelocitiesForcesAndHits) {
    ground();
    SceneObject& held = box("Held", {0, 0.5f, 0}, {1, 1, 1});
    Body& body = held.add<Body>();
    // y stays free, so the box can still rest on the ground.
    body.set_constraints(Body::kFreezePositionX | Body::kFreezePositionZ | Body::kFreezeRotation);
    body.set_velocity({3, 0, 4});
    // Frozen parts are dropped as the velocity is set, not at the next step.
    EXPECT_EQ(body.velocity(), Vec3(0));
    body.add_force({50, 0, 0}, ForceMode::Impulse);
    body.add_torque({0, 9, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body.angular_velocity(), Vec3(0));
    // A heavy ball rolls into it from the side.
    SceneObject& hammer = ball("Hammer", {-3, 0.5f, 0}, 0.5f, 20);
    hammer.get<Body>()->set_velocity({8, 0, 0});
    step(90);
    // Compared exactly: a box that was pushed a little and then put back would likely fail here.
    EXPECT_EQ(held.transform().position().x, 0.0f);
    EXPECT_EQ(held.transform().position().z, 0.0f);
    // w may be 1 or -1, since a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::fabs(held.transform().rotation().w), 1, 1e-5f) << "no turn";
    // The faces meet with the ball's centre at x = -1, half the box plus the radius; the 0.1
    // allows for some overlap.
    EXPECT_LT(hammer.transform().position().x, -0.9f) << "the hammer was stopped";
    // Freed, the same body moves.
    body.set_constraints(Body::kFreezeNone);
    body.set_velocity({3, 0, 0});
    step(10);
    EXPECT_GT(held.transform().position().x, 0.1f);
}

TEST_F(Motion, KinematicBodiesDoNotFallAndFollowTheirTransforms) {
    SceneObject& k = box("K", {0, 5, 0}, {1, 1, 1});
    Body& body = k.add<Body>();
    body.set_kinematic(true);
    // Must have no effect; a dynamic body would leave at 100 units per second.
    body.add_force({0, 100, 0}, ForceMode::VelocityChange);
    step(30);
    EXPECT_EQ(k.transform().position(), Vec3(0, 5, 0));
    // Moved by code, it is where the code put it: rays find it there.
    k.transform().set_position({3, 1, 0});
    step();
    EXPECT_EQ(k.transform().position(), Vec3(3, 1, 0));
    RaycastHit hit;
    // The ray starts above the new place and points down, so a collider left at the old x = 0
    // would be missed.
    ASSERT_TRUE(world.raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, k.get<BoxCollider>());
}

TEST_F(Motion, AKinematicBodyMovingIntoADynamicOnePushesIt) {
    SceneObject& pusher = box("Pusher", {-1.5f, 0.5f, 0}, {1, 1, 1});
    pusher.add<Body>().set_kinematic(true);
    // Nothing lies under the ball, so gravity is switched off to keep it in the pusher's path.
    SceneObject& b = ball("B", {0, 0.5f, 0});
    b.get<Body>()->set_use_gravity(false);
    for (int i = 0; i < 30; ++i) {
        // 0.05 per step is 3 units per second. After 30 steps the pusher's front face is at x =
        // 0.5, well past where the ball's centre began.
        pusher.transform().set_position(pusher.transform().position() + Vec3(0.05f, 0, 0));
        step();
    }
    EXPECT_GT(b.transform().position().x, 0.4f);
}

TEST_F(Motion, SwitchingFromKinematicToDynamicStartsAtRestThenFalls) {
    SceneObject& o = ball("B", {0, 10, 0});
    Body& body = *o.get<Body>();
    body.set_kinematic(true);
    // Gravity must not build up unseen during these steps, or the speed checked after the switch
    // would be off.
    step(10);
    EXPECT_EQ(o.transform().position().y, 10.0f);
    body.set_kinematic(false);
    body.set_velocity({0, 7, 7});
    step();
    // One step of gravity is taken from the new velocity: 7 - 0.1635 = 6.8365.
    EXPECT_NEAR(body.velocity().y, 7 - 9.81f * kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 7, 1e-5f);
}

TEST_F(Motion, ATransformWriteTeleportsADynamicBodyAndKeepsItsVelocity) {
    SceneObject& o = ball("B", {0, 10, 0});
    Body& body = *o.get<Body>();
    body.set_use_gravity(false);
    body.set_velocity({1, 0, 0});
    step(5);
    // Also puts x back to 0 after five steps of travel, so the x checked next comes from a single
    // step at the kept velocity.
    o.transform().set_position({0, 50, 0});
    step();
    EXPECT_NEAR(o.transform().position().x, kStep, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, 50, 1e-5f);
    EXPECT_EQ(body.velocity(), Vec3(1, 0, 0));
}

TEST_F(Motion, ScaleOfTheObjectScalesItsShape) {
    ground();
    SceneObject& o = ball("B", {0, 3, 0}, 0.5f);
    // Radius 0.5 at scale 2 acts as 1.0, which is the height the centre rests at.
    o.transform().set_local_scale({2, 2, 2});
    step(150);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.02f);
    // Shrinking leaves the resting ball half a unit in the air, so it has to start moving again
    // and settle at 0.5.
    o.transform().set_local_scale({1, 1, 1});
    step(150);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}

TEST_F(Motion, AColliderMovedOntoABodyBecomesPartOfItAndOffAgainStaysBehind) {
    SceneObject& cart = ball("Cart", {0, 10, 0});
    cart.get<Body>()->set_use_gravity(false);
    SceneObject& lid = box("Lid", {3, 10, 0}, {1, 1, 1});
    // The lid has no Body, so under the cart it joins the cart's body. 30 steps at 6 units per
    // second carry it to z = 3.
    lid.set_parent(&cart);
    cart.get<Body>()->set_velocity({0, 0, 6});
    step(30);
    EXPECT_NEAR(lid.transform().position().z, 3, 1e-4f) << "carried along";
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({3, 20, 3}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, lid.get<BoxCollider>());
    lid.set_parent(nullptr);
    step(30);
    EXPECT_NEAR(lid.transform().position().z, 3, 1e-4f) << "static again, left behind";
    EXPECT_NEAR(cart.transform().position().z, 6, 1e-3f);
    // The same ray as before must hit again, since the lid's collider has to stay where it was let
    // go while the cart goes on to z = 6.
    ASSERT_TRUE(world.raycast({3, 20, 3}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, lid.get<BoxCollider>());
}

// Root motion: an animation-like source on the body's object drives its horizontal velocity.
class Walker : public Behaviour, public RootMotionSource {
  public:
    // Both fields can be changed between steps, so a test can stop the source without removing it.
    bool active = true;
    float speed = 3;
    bool root_motion_active() const override { return active; }
    float root_speed() const override { return speed; }
};

TEST_F(Motion, RootMotionSetsHorizontalVelocityAlongTheFacingAndKeepsTheVertical) {
    SceneObject& o = ball("Runner", {0, 10, 0});
    o.transform().set_euler({20, 90, 0}); // pitched and facing +x: the pitch does not slow it
    Body& body = *o.get<Body>();
    // Holds the facing steady, since the direction of travel is taken from it.
    body.set_constraints(Body::kFreezeRotation);
    Walker& w = o.add<Walker>();
    step(10);
    // Yaw 90 puts the whole speed on x. If the pitch of 20 degrees counted, x would be about 2.82.
    EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
    // Falling goes on as without root motion: ten steps give about -1.635.
    EXPECT_NEAR(body.velocity().y, -9.81f * 10 * kStep, 1e-3f);
    w.active = false;
    // Clears what the source left behind, so movement along x in the next steps could come just
    // from a source still being read.
    body.set_velocity({0, 0, 0});
    step(3);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
}

} // namespace
} // namespace jr::test
