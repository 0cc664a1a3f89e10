#pragma once
// A collision shape on a scene object. A collider on a body's object or on any of its descendants
// is part of that body (the nearest Body above it); one with no body above it is static and
// follows its transform when code moves it. The object's world scale scales the shape.
//
// A trigger does not collide: it reports overlaps (on_trigger_enter / stay / exit) to the
// behaviours of its own object and of its body's object, and so does the collider it overlaps.
// Two static colliders never report each other.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

class Body;
namespace physics_detail {
struct ColliderRec;
class WorldState;
class ContactTracker;
} // namespace physics_detail

/// The primitive behind a collider.
enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

class Collider : public Component {
  public:
    const Collider* as_collider() const override { return this; }
    ~Collider() override;

    /// Box, sphere or capsule (the subclass).
    ShapeKind shape_kind() const { return kind_; }

    /// Reports overlaps instead of colliding.
    bool is_trigger() const { return trigger_; }
    /// Switching ends the collider's pairs; it meets its neighbours afresh as the new kind.
    void set_trigger(bool trigger);
    /// Offset of the shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    /// Takes effect from the next step or query.
    void set_center(Vec3 center);
    /// A disabled collider is out of the world: no collisions, reports or query hits.
    bool enabled() const { return enabled_; }
    /// Disabling ends its pairs at once (trigger partners get their exit).
    void set_enabled(bool enabled);
    /// Bounciness, 0 (none) to 1 (keeps all its speed); a contact uses the larger of both sides'.
    float restitution() const { return restitution_; }
    /// Clamped to [0, 1]; a body's colliders give it the largest of theirs.
    void set_restitution(float restitution);

    /// The body this collider is part of (the nearest Body on its object or above), or nullptr.
    Body* attached_body() const;

  protected:
    explicit Collider(ShapeKind kind) : kind_(kind) {}
    /// A size field changed: the world rebuilds the shape before its next step or query.
    void shape_changed();

    void on_activated() override;
    void on_deactivated() override;
    void on_destroying() override;

  private:
    friend class physics_detail::WorldState;
    friend class physics_detail::ContactTracker;
    void enter_world();
    void leave_world();

    ShapeKind kind_;
    bool active_ = false; // the object is in the active hierarchy
    bool trigger_ = false;
    bool enabled_ = true;
    float restitution_ = 0;
    Vec3 center_{0, 0, 0};
    physics_detail::ColliderRec* rec_ = nullptr; // set while the collider is in a world
};

} // namespace jr
