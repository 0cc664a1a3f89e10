#include "player/player_types.h"

#include "platform/scene/type_registry.h"
#include "player/GG.h"

void register_player_types(jr::TypeRegistry& registry) { GG::register_type(registry); }
