#pragma once
// Registers the behaviours of src/effects/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_effect_types(jr::TypeRegistry& registry);
