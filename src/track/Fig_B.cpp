#include "track/Fig_B.h"

#include "game/tags.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

void Fig_B::on_create() {
    Fig_::on_create();
    object().name = tag::Fig_B;
}

void Fig_B::register_type(jr::TypeRegistry& r) {
    add_fields(r.add<Fig_B>("Fig_B"));
}
