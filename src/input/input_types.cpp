/*
 * Passes the registry to JOY, which also binds its UI operations.
 */
#include "input/input_types.h"

#include "input/JOY.h"
#include "platform/scene/type_registry.h"

void register_input_types(jr::TypeRegistry& registry) {
    JOY::register_type(registry);
}
