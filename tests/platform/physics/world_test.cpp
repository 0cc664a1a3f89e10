/*
 * Tests how a physics world lives with its scene: changes of step length, repeatable results,
 * worlds that come late, go early or are absent, and copies made from templates. Most tests drive
 * the scene's frames and read the results back from bodies and transforms. simulate() builds a
 * whole scene and world of its own, so two runs share no objects. Tests that need a scene without
 * a world make their own, since the fixture's scene already has one.
 */
#include <memory>

#include "physics_fixture.h"
#include "platform/physics/physics_types.h"
#include "platform/scene/type_registry.h"

namespace jr::test {
namespace {

using World = PhysicsTest;

TEST_F(World, ANewStepLengthTakesEffectAtTheNextStep) {
    SceneObject& b = ball("B", {0, 100, 0});
    Body& body = *b.get<Body>();
    body.set_angular_drag(0);
    scene.time().set_step_length(0.02f);
    scene.frame(0.1f); // 5 steps of 0.02
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.1f, 1e-4f);
    scene.time().set_step_length(0.004f);
    scene.frame(0.04f); // 10 steps of 0.004
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.14f, 1e-4f);
    scene.time().set_step_length(0.01f);
    scene.frame(0.03f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.17f, 1e-4f);
}

// A pile of boxes dropped onto a floor, with a trigger counting what passes.
struct Outcome {
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    // The zone's contact and trigger reports as text, in the order they arrived.
    std::vector<std::string> reports;
};

// Builds the pile, runs it for 150 frames and returns the final poses and the reports. No input is
// random: each value comes from the loop index.
Outcome simulate() {
    Scene scene;
    PhysicsWorld world(scene);
    scene.time().set_step_length(0.01f);
    SceneObject& floor = scene.create("Floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add<BoxCollider>().set_size({10, 1, 10});
    SceneObject& zone = scene.create("Zone");
    zone.add<BoxCollider>().set_size({3, 1, 3});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<ReportRecorder>();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = scene.create("Box" + std::to_string(i));
        // Positions, angles and masses differ from box to box, so the boxes hit each other off
        // centre and tumble, and a small difference between two runs has many contacts in which to
        // grow.
        o.transform().set_position({0.3f * (i % 3), 1 + 0.9f * i, 0.2f * (i % 2)});
        o.transform().set_euler({7.0f * i, 11.0f * i, 0});
        o.add<Body>().set_mass(1 + 0.5f * i);
        o.add<BoxCollider>().set_size({0.8f, 0.8f, 0.8f});
        boxes.push_back(&o);
    }
    // A frame of 1/60 is not a whole number of steps of 0.01, so the split of frames into steps
    // has to repeat as well.
    for (int f = 0; f < 150; ++f) scene.frame(1.0f / 60);
    Outcome r;
    for (SceneObject* o : boxes) {
        r.positions.push_back(o->transform().position());
        r.rotations.push_back(o->transform().rotation());
    }
    r.reports = on_zone.events;
    return r;
}

TEST(WorldDeterminism, TheSameInputsGiveTheSameResultsBitForBit) {
    const Outcome a = simulate();
    const Outcome b = simulate();
    // Compared with plain equality and no tolerance, since the results have to match exactly.
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.rotations, b.rotations);
    EXPECT_EQ(a.reports, b.reports);
    // Two empty lists would also be equal, so this makes sure the zone really reported something.
    EXPECT_FALSE(a.reports.empty());
}

TEST_F(World, ComponentsOfAnObjectMadeBeforeTheWorldJoinIt) {
    Scene other;
    other.time().set_step_length(kStep);
    SceneObject& g = other.create("Ground");
    g.transform().set_position({0, -0.5f, 0});
    g.add<BoxCollider>().set_size({10, 1, 10});
    // Made after the ground and its collider, so the world has to take in what the scene already
    // holds. The cast below finds the ground without a step having run.
    auto world_later = std::make_unique<PhysicsWorld>(other);
    RaycastHit hit;
    EXPECT_TRUE(world_later->raycast({0, 5, 0}, {0, -1, 0}, 5, hit));
    world_later.reset(); // the scene goes on without physics: nothing breaks
    other.frame(kStep);
    // The destroyed world must no longer be registered with the scene, or later lookups would get
    // a dangling pointer.
    EXPECT_FALSE(other.service<PhysicsWorld>());
}

TEST(WorldAbsent, ComponentsDoNothingInAScenesWithoutAWorld) {
    Scene scene;
    SceneObject& o = scene.create("B");
    Body& body = o.add<Body>();
    o.add<SphereCollider>();
    body.set_velocity({1, 2, 3});
    // With a world, gravity and the velocity would change both values checked below; here the body
    // just keeps what was set.
    scene.frame(0.1f);
    EXPECT_EQ(body.velocity(), Vec3(1, 2, 3));
    EXPECT_EQ(o.transform().position(), Vec3(0));
}

TEST_F(World, TemplateCopiesCarryEveryAuthoredField) {
    register_physics_types(TypeRegistry::instance());
    // The scene takes ownership of the template, and the returned reference is used to fill it in.
    SceneObject& original = scene.add_template(std::make_unique<SceneObject>(scene, "Crate"));
    SceneObject* tpl = &original;
    Body& b = tpl->add<Body>();
    b.set_mass(3);
    b.set_drag(0.5f);
    b.set_use_gravity(false);
    b.set_constraints(Body::kFreezePositionZ | Body::kFreezeRotationX);
    auto& bc = tpl->add<BoxCollider>();
    bc.set_size({2, 1, 1});
    bc.set_center({0, 0.5f, 0});
    auto& cap = tpl->add<CapsuleCollider>();
    cap.set_direction(0);
    cap.set_height(3);
    cap.set_trigger(true);

    SceneObject& copy = scene.instantiate(original, {0, 10, 0}, kIdentity, nullptr);
    const Body& cb = *copy.get<Body>();
    EXPECT_EQ(cb.mass(), 3);
    EXPECT_EQ(cb.drag(), 0.5f);
    EXPECT_FALSE(cb.use_gravity());
    EXPECT_EQ(cb.constraints(), Body::kFreezePositionZ | Body::kFreezeRotationX);
    EXPECT_EQ(copy.get<BoxCollider>()->size(), Vec3(2, 1, 1));
    EXPECT_EQ(copy.get<BoxCollider>()->center(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(copy.get<CapsuleCollider>()->direction(), 0);
    EXPECT_EQ(copy.get<CapsuleCollider>()->height(), 3);
    EXPECT_TRUE(copy.get<CapsuleCollider>()->is_trigger());
    // The copy is live in the world (the template never is).
    RaycastHit hit;
    // The capsule is a trigger on the same object, so triggers are switched off to let the ray
    // reach the solid box. Its centre is at 10 + 0.5 and its half height 0.5, which puts the top
    // at 11.
    world.set_queries_hit_triggers(false);
    ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, copy.get<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.point.y, 11);
}

} // namespace
} // namespace jr::test
