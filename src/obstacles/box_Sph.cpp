#include "obstacles/box_Sph.h"

#include "obstacles/axis_lock.h"
#include "obstacles/box_fields.h"

namespace {
// Compounds per step: a speed of 10 becomes 9.8, then 9.604.
constexpr float kDamping = 0.98f;
} // namespace

void box_Sph::on_contact_begin(const jr::Contact& contact) {
    box_::on_contact_begin(contact);
    if (jr::Body* rig = _Rig.get()) rig->set_constraints(kBoxAxisLock);
}

void box_Sph::on_physics_step() {
    if (jr::Body* rig = _Rig.get()) rig->set_velocity(rig->velocity() * kDamping);
}

void box_Sph::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_Sph>("box_Sph"));
}
