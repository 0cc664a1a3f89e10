#include "obstacles/obstacle_types.h"

#include "platform/scene/type_registry.h"

void register_obstacle_types(jr::TypeRegistry&) {}
