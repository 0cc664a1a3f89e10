#pragma once
// Registers every behaviour of the game with the field registry, so content can name them.
namespace jr {
class TypeRegistry;
}

void register_game_types(jr::TypeRegistry& registry);
