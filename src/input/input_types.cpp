#include "input/input_types.h"

#include "platform/scene/type_registry.h"

void register_input_types(jr::TypeRegistry&) {}
