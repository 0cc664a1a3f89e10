#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

namespace {

TEST(AnimatorRootMotion, MovesTheBodyAtRootSpeedTimesPlaySpeedAlongItsFacing) {
    auto parsed = jr::ClipSet::parse(
        R"({"bones": ["Hips"], "clips": {"Run": {"loop": true, "length": 1, "root_speed": 6}}})", "test");
    ASSERT_TRUE(parsed) << parsed.error();
    auto set = std::move(parsed.value());
    jr::Scene scene;
    scene.time().set_step_length(0.02f);
    jr::PhysicsWorld world(scene);
    jr::SceneObject& runner = scene.create("Runner");
    runner.transform().set_euler({0, 90, 0}); // facing +x
    jr::Body& body = runner.add<jr::Body>();
    body.set_use_gravity(false);
    runner.add<jr::SphereCollider>();
    jr::Animator& anim = runner.add<jr::Animator>();
    anim.clips = set.get();
    anim.state = "Run";
    anim.speed = 0.5f;
    anim.apply_root_motion = true;

    scene.frame(0.1f); // five physics steps
    EXPECT_NEAR(body.velocity().x, 3, 1e-4);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4);
    EXPECT_NEAR(runner.transform().position().x, 0.3f, 1e-3);

    anim.speed = 0; // frozen: the body stands
    scene.frame(0.1f);
    EXPECT_NEAR(glm::length(body.velocity()), 0, 1e-4);

    anim.speed = 1;
    anim.apply_root_motion = false; // the physics keeps the last velocity
    body.set_velocity({0, 0, 1});
    scene.frame(0.1f);
    EXPECT_NEAR(body.velocity().z, 1, 1e-4);
}

} // namespace
