#pragma once
// Registers the behaviours of src/obstacles/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_obstacle_types(jr::TypeRegistry& registry);
