/*
 * Replaces the object's authored name, so later lookups must use the new one.
 */
#include "track/Fun_Null.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

void Fun_Null::on_create() {
    object().name = "Fun_Null";
}

void Fun_Null::register_type(jr::TypeRegistry& r) {
    r.add<Fun_Null>("Fun_Null");
}
