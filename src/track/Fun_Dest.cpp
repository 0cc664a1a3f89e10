/*
 * Marker whose creation replaces the object's authored name with "Fun_Dest"; it registers no
 * fields.
 */
#include "track/Fun_Dest.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

void Fun_Dest::on_create() {
    object().name = "Fun_Dest";
}

void Fun_Dest::register_type(jr::TypeRegistry& r) {
    r.add<Fun_Dest>("Fun_Dest");
}
