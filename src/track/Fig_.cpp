/*
 * Looks up the body at creation and registers through add_fields, which other kinds can share.
 */
#include "track/Fig_.h"

#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

void Fig_::on_create() {
    _Rig = object().get<jr::Body>();
}

void Fig_::register_type(jr::TypeRegistry& r) {
    add_fields(r.add<Fig_>("Fig_"));
}
