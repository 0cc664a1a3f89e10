#pragma once
// Registers the behaviours of src/player/ with the field registry.
namespace jr {
class TypeRegistry;
}

void register_player_types(jr::TypeRegistry& registry);
