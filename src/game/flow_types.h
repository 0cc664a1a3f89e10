#pragma once
// Registers the game-flow behaviours of src/game/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_flow_types(jr::TypeRegistry& registry);
