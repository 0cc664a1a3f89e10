#include "game/game_types.h"

#include "platform/scene/type_registry.h"

void register_game_types(jr::TypeRegistry&) {}
