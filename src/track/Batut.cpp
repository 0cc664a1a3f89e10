#include "track/Batut.h"

#include "game/tags.h"
#include "platform/scene/type_registry.h"

void Batut::on_start() {
    object().name = tag::Batut;
}

void Batut::register_type(jr::TypeRegistry& r) {
    r.add<Batut>("Batut");
}
