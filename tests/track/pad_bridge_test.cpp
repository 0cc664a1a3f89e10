#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "support/shipped_templates.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Runs straight ahead at a steady pace, as the runner does, and notes a touch of "Kill".
class Runner : public jr::Behaviour {
  public:
    bool dead = false;
    float lowest = 1e9f, highest = -1e9f;
    void on_physics_step() override {
        jr::Body& b = *object().get<jr::Body>();
        b.set_velocity({0, b.velocity().y, 3});
        lowest = std::min(lowest, transform().position().y);
        highest = std::max(highest, transform().position().y);
    }
    void on_trigger_enter(jr::Collider& other) override {
        if (other.object().name == "Kill") dead = true;
    }
};

// The lava channel as the levels lay it: road up to z = 0, a sunk channel with a lethal "Kill" strip
// to z = 3, road again beyond; the road for five units before and three after is the picking
// surface "Ray", and so is a thin trigger just under the track top over the channel. The shipped pad
// and a camera looking straight down from 10 above.
class Channel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(shipped.load(scene));
        scene.set_service<jr::Input>(&input);
        jr::SceneObject& rig = scene.create("Rig");
        rig.transform().set_position({0, 10, 0});
        jr::SceneObject& eye = scene.create("Camera", &rig);
        eye.transform().set_local_euler({90, 0, 0});
        cam = &eye.add<jr::Camera>();
        road("Road", -20, -5);
        road("Ray", -5, 0);
        road("Ray", 3, 6);
        road("Road", 6, 20);
        add_box("Floor", {0, -1.2f, 1.5f}, {4, 1, 3}, false);
        add_box("Kill", {0, -0.5f, 1.5f}, {4, 0.4f, 3}, true);
        add_box("Ray", {0, -0.012f, 1.5f}, {4, 0.02f, 3}, true);
        pad = &scene.instantiate(*scene.find_template("Batut"), {0, 0, 0}, jr::kIdentity, nullptr);
    }

    void road(const char* name, float z0, float z1) {
        add_box(name, {0, -0.5f, (z0 + z1) / 2}, {4, 1, z1 - z0}, false);
    }
    void add_box(const char* name, jr::Vec3 at, jr::Vec3 size, bool trigger) {
        jr::SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        auto& b = o.add<jr::BoxCollider>();
        b.set_size(size);
        b.set_trigger(trigger);
    }
    // Shaped like the player character: a capsule standing on its feet, a low box at the shins and a
    // trigger box in front.
    Runner& runner(jr::Vec3 at) {
        jr::SceneObject& o = scene.create("GG");
        o.transform().set_position(at);
        auto& body = o.add<jr::Body>();
        body.set_friction(0);
        body.set_constraints(jr::Body::kFreezeRotation);
        auto& cap = scene.create("Capsule", &o).add<jr::CapsuleCollider>();
        cap.set_radius(0.3f);
        cap.set_height(1.7f);
        cap.set_center({0, 0.86f, 0});
        auto& shins = scene.create("Shins", &o).add<jr::BoxCollider>();
        shins.set_size({0.5f, 0.5f, 0.4f});
        shins.set_center({0, 0.35f, 0.1f});
        auto& front = scene.create("Front", &o).add<jr::BoxCollider>();
        front.set_size({0.9f, 1.4f, 0.5f});
        front.set_center({0, 0.8f, 0.55f});
        front.set_trigger(true);
        return o.add<Runner>();
    }
    void frame(const auto& events) {
        input.begin_frame();
        events();
        scene.frame(kDt);
    }
    jr::Vec2 screen(jr::Vec3 world) const {
        const jr::Vec3 s = cam->world_to_screen_point(world);
        return {s.x, s.y};
    }
    // One drag from `from` to `to` over a few frames, as a finger would.
    void draw_pad(jr::Vec3 from, jr::Vec3 to) {
        frame([&] { input.touch_down(0, screen(from)); });
        for (int i = 1; i <= 5; ++i)
            frame([&] { input.touch_move(0, screen(from + (to - from) * (static_cast<float>(i) / 5))); });
        frame([&] { input.touch_up(0, screen(to)); });
    }
    void run_for(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) frame([] {});
    }

    jr::test::ShippedTemplates shipped;
    jr::Scene scene;
    jr::PhysicsWorld world{scene};
    jr::Input input;
    jr::Camera* cam = nullptr;
    jr::SceneObject* pad = nullptr;
};

TEST_F(Channel, WithoutAPadTheRunnerFallsIntoTheLava) {
    Runner& r = runner({0, 0.02f, -4});
    run_for(3);
    EXPECT_TRUE(r.dead);
}

TEST_F(Channel, APadDrawnAcrossCarriesTheRunnerOverLevelWithTheRoad) {
    Runner& r = runner({0, 0.02f, -4});
    draw_pad({0, 0, -1}, {0, 0, 4.5f});
    EXPECT_NEAR(pad->transform().position().z, -1, 0.05f);
    EXPECT_NEAR(pad->transform().local_scale().z, 5.5f, 0.05f);
    run_for(4);
    EXPECT_FALSE(r.dead) << "the lava never reaches a runner on the pad";
    EXPECT_GT(r.transform().position().z, 7) << "nothing at either end of the pad stops it";
    // Level with the road all the way: the pad's top is flush with it, no step up or down.
    EXPECT_GT(r.lowest, -0.05f);
    EXPECT_LT(r.highest, 0.05f);
}

TEST_F(Channel, PressingAgainWhileOnThePadDropsTheRunner) {
    Runner& r = runner({0, 0.02f, -4});
    draw_pad({0, 0, -1}, {0, 0, 4.5f});
    while (r.transform().position().z < 1.2f) frame([] {});
    // The press misses the picking surface, yet the pad goes hollow until the finger lifts.
    frame([&] { input.touch_down(0, {5, 5}); });
    run_for(3); // a fifth of that in game time while the finger is down
    EXPECT_TRUE(r.dead);
}

TEST_F(Channel, ABodyFallingOntoThePlacedPadBouncesBack) {
    draw_pad({0, 0, -1}, {0, 0, 4.5f});
    jr::SceneObject& ball = scene.create("Ball");
    ball.transform().set_position({0, 2.5f, 1.5f});
    ball.add<jr::Body>();
    scene.create("Shape", &ball).add<jr::CapsuleCollider>().set_radius(0.3f);
    float top = 0;
    bool bounced = false;
    for (int i = 0; i < 180 && !(bounced && ball.get<jr::Body>()->velocity().y < 0); ++i) {
        frame([] {});
        if (ball.get<jr::Body>()->velocity().y > 0.1f) bounced = true;
        if (bounced) top = std::max(top, ball.transform().position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(top, 1.0f) << "a bouncy pad, not a plain board";
}

} // namespace

namespace {

// A pad dragged straight up a wall-like picking surface faces up: a sane turn, not NaN.
TEST(PadDrawnUpright, StretchesStraightUpWithAFiniteTurn) {
    jr::test::ShippedTemplates shipped;
    jr::Scene scene;
    ASSERT_TRUE(shipped.load(scene));
    jr::PhysicsWorld world(scene);
    jr::Input input;
    scene.set_service<jr::Input>(&input);
    jr::SceneObject& rig = scene.create("Rig");
    jr::Camera& cam = scene.create("Camera", &rig).add<jr::Camera>(); // looks along +z
    jr::SceneObject& wall = scene.create("Ray");
    wall.transform().set_position({0, 0, 10.5f});
    wall.add<jr::BoxCollider>().set_size({20, 20, 1});
    jr::SceneObject& pad =
        scene.instantiate(*scene.find_template("Batut"), {0, 0, 0}, jr::kIdentity, nullptr);
    auto at = [&](jr::Vec3 p) {
        const jr::Vec3 s = cam.world_to_screen_point(p);
        return jr::Vec2(s.x, s.y);
    };
    auto frame = [&](auto&& events) {
        input.begin_frame();
        events();
        scene.frame(kDt);
    };
    frame([&] { input.touch_down(0, at({0, -1, 10})); });
    frame([&] { input.touch_move(0, at({0, 1, 10})); });
    frame([&] { input.touch_up(0, at({0, 1, 10})); });
    const jr::Quat q = pad.transform().rotation();
    ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_LT(glm::length(pad.transform().forward() - jr::kUp), 1e-3f);
    EXPECT_NEAR(pad.transform().local_scale().z, 2, 1e-3f);
}

} // namespace
