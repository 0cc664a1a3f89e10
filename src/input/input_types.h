#pragma once
// Registers the behaviours of src/input/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_input_types(jr::TypeRegistry& registry);
