/*
 * Each behaviour registers its own name and fields; a new one needs its call here.
 */
#include "player/player_types.h"

#include "platform/scene/type_registry.h"
#include "player/Accel.h"
#include "player/FAT.h"
#include "player/GG.h"

void register_player_types(jr::TypeRegistry& registry) {
    GG::register_type(registry);
    FAT::register_type(registry);
    Accel::register_type(registry);
}
