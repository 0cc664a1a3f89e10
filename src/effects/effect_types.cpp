#include "effects/effect_types.h"

#include "platform/scene/type_registry.h"

void register_effect_types(jr::TypeRegistry&) {}
