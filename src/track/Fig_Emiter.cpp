/*
 * Exposes the `_trn_Emiter` object list to content as an authored field.
 */
#include "track/Fig_Emiter.h"

#include "platform/scene/type_registry.h"

void Fig_Emiter::register_type(jr::TypeRegistry& r) {
    r.add<Fig_Emiter>("Fig_Emiter").field("_trn_Emiter", &Fig_Emiter::_trn_Emiter);
}
