#include "obstacles/box_Grav.h"

#include "obstacles/axis_lock.h"
#include "obstacles/box_fields.h"

void box_Grav::on_create() {
    box_::on_create();
    object().name = "box_Grav";
}

void box_Grav::on_contact_begin(const jr::Contact& contact) {
    box_::on_contact_begin(contact);
    if (jr::Body* rig = _Rig.get()) rig->set_constraints(kBoxAxisLock);
}

void box_Grav::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_Grav>("box_Grav"));
}
