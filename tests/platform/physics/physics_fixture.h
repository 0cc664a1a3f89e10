#pragma once
// Test helpers: a scene with a physics world, object makers and a behaviour that records every
// contact and trigger report it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

namespace jr::test {

/// Records reports as "begin <other object>", "stay ...", "enter ...", "tstay ...", "exit ...".
class ReportRecorder : public Behaviour {
  public:
    std::vector<std::string> events;
    Vec3 last_normal{0, 0, 0};
    Vec3 last_relative_velocity{0, 0, 0};
    Vec3 begin_relative_velocity{0, 0, 0};
    int last_point_count = 0;
    std::string last_self; // own collider's object in the last contact

    void on_contact_begin(const Contact& c) override {
        note(c);
        begin_relative_velocity = c.relative_velocity;
        events.push_back("begin " + c.other->object().name);
    }
    void on_contact_stay(const Contact& c) override {
        note(c);
        events.push_back("stay " + c.other->object().name);
    }
    void on_trigger_enter(Collider& other) override { events.push_back("enter " + other.object().name); }
    void on_trigger_stay(Collider& other) override { events.push_back("tstay " + other.object().name); }
    void on_trigger_exit(Collider& other) override { events.push_back("exit " + other.object().name); }

    /// How many events equal `e` exactly.
    int count(std::string_view e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }

  private:
    void note(const Contact& c) {
        last_normal = c.normal;
        last_relative_velocity = c.relative_velocity;
        last_point_count = c.point_count;
        last_self = c.self->object().name;
    }
};

class PhysicsTest : public ::testing::Test {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

  protected:
    PhysicsTest() { scene.time().set_step_length(kStep); }

    /// One frame of one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) scene.frame(kStep);
    }

    SceneObject& make(std::string name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = scene.create(std::move(name), parent);
        o.transform().set_position(position);
        return o;
    }
    /// A static box of full size `size` centred at `position`.
    SceneObject& box(std::string name, Vec3 position, Vec3 size, SceneObject* parent = nullptr) {
        SceneObject& o = make(std::move(name), position, parent);
        o.add<BoxCollider>().set_size(size);
        return o;
    }
    /// The ground: a 20 × 1 × 20 box whose top is y = 0.
    SceneObject& ground() { return box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
    /// A dynamic ball.
    SceneObject& ball(std::string name, Vec3 position, float radius = 0.5f, float mass = 1) {
        SceneObject& o = make(std::move(name), position);
        o.add<Body>().set_mass(mass);
        o.add<SphereCollider>().set_radius(radius);
        return o;
    }

    Scene scene;
    PhysicsWorld world{scene};
};

} // namespace jr::test
