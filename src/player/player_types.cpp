#include "player/player_types.h"

#include "platform/scene/type_registry.h"

void register_player_types(jr::TypeRegistry&) {}
