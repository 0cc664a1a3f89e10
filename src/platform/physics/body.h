#pragma once
// A rigid body: the colliders on its object and below it form one compound shape that the
// physics world moves. A dynamic body's transform is written back after every physics step; a
// transform write by code teleports it (its velocity stays). A kinematic body ignores gravity
// and forces and follows its transform, pushing dynamic bodies out of its way. A dynamic body at
// rest sleeps until code changes its velocity, forces, settings or placement, an awake body
// touches it, or a solid collider next to it comes, moves or goes; its contacts stay reported.
//
//   auto& body = obj.add<Body>();
//   body.set_constraints(Body::kFreezeRotation);
//   body.add_force({0, 5, 0}, ForceMode::VelocityChange);
//
// Drag works per physics step of dt as velocity *= 1 / (1 + drag * dt) (and the same for the
// angular velocity with angular_drag), before forces of that step are added.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

namespace physics_detail {
struct BodyRec;
class WorldState;
} // namespace physics_detail

/// How add_force and add_torque apply their vector.
enum class ForceMode : std::uint8_t {
    Force,          ///< over the next step, scaled by 1 / mass: dv = F * dt / m
    Impulse,        ///< at once, scaled by 1 / mass: dv = J / m
    VelocityChange, ///< at once, whatever the mass: dv = v
    Acceleration,   ///< over the next step, whatever the mass: dv = a * dt
};

class Body final : public Component {
  public:
    const Body* as_body() const override { return this; }
    /// Axis locks on world axes: bits of constraints().
    using Constraints = std::uint8_t;
    static constexpr Constraints kFreezeNone = 0;
    static constexpr Constraints kFreezePositionX = 1 << 0;
    static constexpr Constraints kFreezePositionY = 1 << 1;
    static constexpr Constraints kFreezePositionZ = 1 << 2;
    static constexpr Constraints kFreezeRotationX = 1 << 3;
    static constexpr Constraints kFreezeRotationY = 1 << 4;
    static constexpr Constraints kFreezeRotationZ = 1 << 5;
    static constexpr Constraints kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
    static constexpr Constraints kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
    static constexpr Constraints kFreezeAll = kFreezePosition | kFreezeRotation;

    ~Body() override;

    /// Mass in kilograms (1 by default).
    float mass() const { return mass_; }
    /// Values at or below 0 are reported and replaced by a tiny mass.
    void set_mass(float mass);
    /// Linear drag per second (0 by default; see the top of this file).
    float drag() const { return drag_; }
    /// Negative values count as 0.
    void set_drag(float drag);
    /// Angular drag per second (0.05 by default).
    float angular_drag() const { return angular_drag_; }
    /// Negative values count as 0.
    void set_angular_drag(float drag);
    /// Surface friction, 0 (slides freely) to 1; contacts use the product of both sides'.
    float friction() const { return friction_; }
    void set_friction(float friction);
    /// The world's gravity pulls the body (true by default).
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    /// Moved by code only, never by the simulation (false by default).
    bool is_kinematic() const { return kinematic_; }
    /// Switching to dynamic starts the body at rest; set its velocity afterwards.
    void set_kinematic(bool on);

    /// Axis locks now in force (kFreeze* bits).
    Constraints constraints() const { return constraints_; }
    /// Replaces every lock; velocities along newly frozen axes drop to 0.
    void set_constraints(Constraints c);
    /// One lock by its bit (for the field registry).
    template <Constraints Bit> bool frozen() const { return (constraints_ & Bit) != 0; }
    /// Sets or clears one lock by its bit.
    template <Constraints Bit> void set_frozen(bool on) {
        set_constraints(on ? constraints_ | Bit : constraints_ & ~Bit);
    }

    /// World velocity, units per second.
    Vec3 velocity() const;
    /// Frozen axes keep 0.
    void set_velocity(Vec3 v);
    /// World angular velocity, radians per second.
    Vec3 angular_velocity() const;
    /// Frozen axes keep 0.
    void set_angular_velocity(Vec3 w);
    /// Pushes the body at its centre (its object's origin); kinematic bodies ignore it.
    void add_force(Vec3 f, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre; kinematic bodies ignore it.
    void add_torque(Vec3 t, ForceMode mode = ForceMode::Force);

  protected:
    void on_activated() override;
    void on_deactivated() override;
    void on_destroying() override;

  private:
    friend class physics_detail::WorldState;
    void enter_world();
    void leave_world();
    void settings_changed(bool kinematic_changed);
    Vec3 linear_factor() const;
    Vec3 angular_factor() const;

    float mass_ = 1;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    float friction_ = 0.5f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    Constraints constraints_ = kFreezeNone;
    // Motion kept here while the body is out of a world; the world's copy rules while it is in.
    Vec3 velocity_{0, 0, 0};
    Vec3 angular_velocity_{0, 0, 0};
    // Applied in the next step: forces and accelerations as accelerations, torques as torques.
    Vec3 pending_acceleration_{0, 0, 0};
    Vec3 pending_angular_acceleration_{0, 0, 0};
    Vec3 pending_torque_{0, 0, 0};
    Vec3 pending_torque_impulse_{0, 0, 0};   // given before the body reached the world
    physics_detail::BodyRec* rec_ = nullptr; // set while the body is in a world
};

} // namespace jr
