#include "platform/physics/collider.h"

#include "platform/physics/body.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace jr {

// NOTE: normally on_destroying has taken it out already; a collider half destroyed is no partner
// to hand to exit handlers.
Collider::~Collider() {
    if (rec_) rec_->world->remove(*this, false);
}

void Collider::on_activated() {
    active_ = true;
    enter_world();
}

void Collider::on_deactivated() {
    active_ = false;
    leave_world();
}

void Collider::on_destroying() {
    active_ = false;
    leave_world();
}

void Collider::enter_world() {
    if (rec_ || !active_ || !enabled_) return;
    if (auto* w = scene().service<PhysicsWorld>()) w->state().add(*this);
}

void Collider::leave_world() {
    if (rec_) rec_->world->remove(*this);
}

void Collider::set_trigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // A new entry: old pairs end, and the collider meets its neighbours afresh as the new kind.
    if (rec_) {
        leave_world();
        enter_world();
    }
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

void Collider::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled)
        enter_world();
    else
        leave_world();
}

void Collider::set_restitution(float restitution) {
    // NOTE: written so that NaN ends as 0, not as a bounce that poisons every contact it joins.
    restitution_ = restitution > 1 ? 1 : restitution >= 0 ? restitution : 0;
    if (rec_) rec_->world->restitution_changed(*rec_);
}

void Collider::shape_changed() {
    if (rec_) rec_->world->shape_changed(*rec_);
}

Body* Collider::attached_body() const {
    if (rec_ && !rec_->needs_owner) return rec_->body ? rec_->body->body : nullptr;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (Body* b = o->get<Body>()) return b;
    return nullptr;
}

} // namespace jr
