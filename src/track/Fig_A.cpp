#include "track/Fig_A.h"

#include "game/tags.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

void Fig_A::on_create() {
    Fig_::on_create();
    object().name = tag::Fig_A;
}

void Fig_A::register_type(jr::TypeRegistry& r) {
    add_fields(r.add<Fig_A>("Fig_A"));
}
