#pragma once
// The physics world of one scene, over Bullet. Construct it on the scene; it registers itself as
// the scene's PhysicsWorld service and as a step hook, and takes in every body and collider that
// is or becomes active. Components of a scene without a world do nothing. The world must not
// outlive its scene.
//
//   jr::Scene scene;
//   jr::PhysicsWorld world(scene);
//   RaycastHit hit;
//   if (world.raycast({x, 5, z}, {0, -1, 0}, 5, hit)) place_on(hit.point);
//
// Each physics step: root motion (before the behaviours' per-step calls, so that a velocity a behaviour
// sets in its step is what the step uses), transforms that code changed pushed into Bullet, exactly one
// Bullet step of the scene's step length, dynamic bodies written back to their transforms, then
// the contact and trigger reports (begin / enter, stay, exit), collected first and delivered
// afterwards. Equal inputs give equal results, run after run.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/raycast_hit.h"
#include "platform/scene/math.h"
#include "platform/scene/scene.h"

namespace jr {

class Body;
class Collider;
namespace physics_detail {
class WorldState;
}

class PhysicsWorld final : public StepHook {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World gravity, units per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void set_gravity(Vec3 g);
    /// Whether ray casts and overlap queries see triggers (default true).
    bool queries_hit_triggers() const;
    void set_queries_hit_triggers(bool on);

    /// Still objects (static colliders, kinematic bodies that have not moved for half a second,
    /// sleeping bodies) farther than this along z from every moving body, and from everything
    /// that hears every stay (a behaviour hearing only named objects' stays does not hold them),
    /// leave the physics engine's world after the first step until something could change them:
    /// moved, resized, switched, woken, pushed, or a moving body reaching them. Queries see them
    /// where they lie, and reports go on as if they had stayed. 0 (the default): none leave.
    float park_distance() const;
    void set_park_distance(float d);

    /// Closest hit along `direction` within max_distance (inclusive) on the layers in layer_mask.
    /// A ray that starts inside a collider does not hit that collider.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                 std::uint32_t layer_mask = kDefaultRaycastLayers);
    /// Every collider of every layer whose shape touches the ball (radius 0: a point test), in a
    /// stable order. `out` is cleared first.
    void overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out);

    /// Step hook order: after the behaviours' per-step calls.
    int order() const override { return 10; }
    /// One physics step of dt seconds (the scene calls this).
    void physics_step(float dt) override;

  private:
    friend class Body;
    friend class Collider;
    physics_detail::WorldState& state() { return *state_; }

    // Root motion runs in a hook of its own, ahead of the behaviours.
    class RootMotionHook final : public StepHook {
      public:
        explicit RootMotionHook(PhysicsWorld& w) : world_(w) {}
        int order() const override { return -10; }
        void physics_step(float) override;

      private:
        PhysicsWorld& world_;
    };

    Scene& scene_;
    std::unique_ptr<physics_detail::WorldState> state_;
    RootMotionHook root_motion_{*this};
};

} // namespace jr
