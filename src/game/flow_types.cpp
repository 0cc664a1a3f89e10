#include "game/flow_types.h"

#include "platform/scene/type_registry.h"

void register_flow_types(jr::TypeRegistry&) {}
