#include "game/CONFET.h"

#include "platform/scene/type_registry.h"

void CONFET::on_create() {
    _ = this;
    object().set_active(false);
}

void CONFET::register_type(jr::TypeRegistry& r) {
    r.add<CONFET>("CONFET");
}
