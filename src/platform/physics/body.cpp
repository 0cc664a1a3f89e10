#include "platform/physics/body.h"

#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/log.h"

namespace jr {

using physics_detail::to_bt;
using physics_detail::to_vec;

namespace {
constexpr float kMinMass = 1e-7f;
}

Body::~Body() {
    leave_world();
}

void Body::on_activated() {
    enter_world();
}
void Body::on_deactivated() {
    leave_world();
}
void Body::on_destroying() {
    leave_world();
}

void Body::enter_world() {
    if (rec_) return;
    if (auto* w = scene().service<PhysicsWorld>()) w->state().add(*this);
}

void Body::leave_world() {
    if (rec_) rec_->world->remove(*this);
}

void Body::settings_changed(bool kinematic_changed) {
    if (rec_) rec_->world->settings_changed(*rec_, kinematic_changed);
}

void Body::set_mass(float mass) {
    // Written as a negation so that NaN is caught too. mass_ must stay above 0 because add_force
    // divides by it.
    if (!(mass > 0)) {
        warn("Body: mass " + num(mass) + " is not above 0; using " + num(kMinMass));
        mass = kMinMass;
    }
    mass_ = mass;
    settings_changed(false);
}

void Body::set_drag(float drag) {
    drag_ = drag > 0 ? drag : 0;
}
void Body::set_angular_drag(float drag) {
    angular_drag_ = drag > 0 ? drag : 0;
}

void Body::set_friction(float friction) {
    friction_ = friction < 0 ? 0 : friction;
    settings_changed(false);
}

void Body::set_use_gravity(bool on) {
    use_gravity_ = on;
    settings_changed(false);
}

void Body::set_kinematic(bool on) {
    // Without this return, setting a dynamic body to dynamic again would wipe its stored
    // velocities.
    if (on == kinematic_) return;
    kinematic_ = on;
    if (!on) {
        velocity_ = Vec3(0);
        angular_velocity_ = Vec3(0);
    }
    settings_changed(true);
}

void Body::set_constraints(Constraints c) {
    // The mask drops the two unused high bits. It must be stored before the next lines, since both
    // factors read constraints_.
    constraints_ = c & kFreezeAll;
    velocity_ *= linear_factor();
    angular_velocity_ *= angular_factor();
    settings_changed(false);
}

Vec3 Body::linear_factor() const {
    return {frozen<kFreezePositionX>() ? 0.0f : 1.0f, frozen<kFreezePositionY>() ? 0.0f : 1.0f,
            frozen<kFreezePositionZ>() ? 0.0f : 1.0f};
}

Vec3 Body::angular_factor() const {
    return {frozen<kFreezeRotationX>() ? 0.0f : 1.0f, frozen<kFreezeRotationY>() ? 0.0f : 1.0f,
            frozen<kFreezeRotationZ>() ? 0.0f : 1.0f};
}

Vec3 Body::velocity() const {
    return rec_ && rec_->rb ? to_vec(rec_->rb->getLinearVelocity()) : velocity_;
}

void Body::set_velocity(Vec3 v) {
    v *= linear_factor();
    if (rec_ && rec_->rb) {
        if (!kinematic_ && rec_->rb->getLinearVelocity() != to_bt(v)) {
            physics_detail::WorldState::wake(*rec_->rb);
            rec_->rb->setLinearVelocity(to_bt(v));
        }
    } else {
        velocity_ = v;
    }
}

Vec3 Body::angular_velocity() const {
    return rec_ && rec_->rb ? to_vec(rec_->rb->getAngularVelocity()) : angular_velocity_;
}

void Body::set_angular_velocity(Vec3 w) {
    w *= angular_factor();
    if (rec_ && rec_->rb) {
        if (!kinematic_ && rec_->rb->getAngularVelocity() != to_bt(w)) {
            physics_detail::WorldState::wake(*rec_->rb);
            rec_->rb->setAngularVelocity(to_bt(w));
        }
    } else {
        angular_velocity_ = w;
    }
}

void Body::add_force(Vec3 f, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pending_acceleration_ += f / mass_;
        if (rec_) physics_detail::WorldState::stir(*rec_);
        break;
    case ForceMode::Acceleration:
        pending_acceleration_ += f;
        if (rec_) physics_detail::WorldState::stir(*rec_);
        break;
    case ForceMode::Impulse:
        set_velocity(velocity() + f / mass_);
        break;
    case ForceMode::VelocityChange:
        set_velocity(velocity() + f);
        break;
    }
}

void Body::add_torque(Vec3 t, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
    case ForceMode::Force:
        pending_torque_ += t;
        if (rec_) physics_detail::WorldState::stir(*rec_);
        break;
    case ForceMode::Acceleration:
        pending_angular_acceleration_ += t;
        if (rec_) physics_detail::WorldState::stir(*rec_);
        break;
    case ForceMode::Impulse:
        if (rec_ && rec_->rb) {
            physics_detail::WorldState::wake(*rec_->rb);
            rec_->rb->applyTorqueImpulse(to_bt(t));
        } else
            pending_torque_impulse_ += t;
        break;
    case ForceMode::VelocityChange:
        set_angular_velocity(angular_velocity() + t);
        break;
    }
}

} // namespace jr
