#include "obstacles/box_Z.h"

#include <glm/geometric.hpp>

#include "game/tags.h"
#include "obstacles/box_fields.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"

namespace {
const jr::Vec3 kKick{0, 333, -222};
constexpr int kKickMax = 32; // the draws 0 to 32 of [0, 100) kick: 33 in 100
constexpr float kMaxSpeed = 15;
} // namespace

void box_Z::on_create() {
    box_::on_create();
    object().name = "box_Z";
}

void box_Z::on_contact_begin(const jr::Contact& contact) {
    box_::on_contact_begin(contact);
    jr::Body* rig = _Rig.get();
    if (!rig) return;
    rig->set_constraints(jr::Body::kFreezeNone);
    const bool kick = contact.other->object().name == tag::GG || scene().random().range(0, 100) <= kKickMax;
    if (kick) rig->add_force(kKick, jr::ForceMode::Force);
}

void box_Z::on_physics_step() {
    jr::Body* rig = _Rig.get();
    if (!rig) return;
    const jr::Vec3 v = rig->velocity();
    const float speed = glm::length(v);
    // Scaling keeps the direction: (0, 18, -24) has speed 30 and becomes (0, 9, -12).
    if (speed > kMaxSpeed) rig->set_velocity(v * (kMaxSpeed / speed));
}

void box_Z::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_Z>("box_Z"));
}
