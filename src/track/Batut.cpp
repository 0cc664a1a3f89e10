/*
 * Renames its object at start; the type registers without fields.
 */
#include "track/Batut.h"

#include "platform/scene/type_registry.h"

void Batut::on_start() {
    object().name = "Batut";
}

void Batut::register_type(jr::TypeRegistry& r) {
    r.add<Batut>("Batut");
}
