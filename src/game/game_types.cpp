/*
 * Chains the registration functions of the flow, input, player, track, obstacle and effect code,
 * so the app needs one hook, which main sets as `register_types`.
 */
#include "game/game_types.h"

#include "effects/effect_types.h"
#include "game/flow_types.h"
#include "input/input_types.h"
#include "obstacles/obstacle_types.h"
#include "platform/scene/type_registry.h"
#include "player/player_types.h"
#include "track/track_types.h"

void register_game_types(jr::TypeRegistry& registry) {
    register_flow_types(registry);
    register_input_types(registry);
    register_player_types(registry);
    register_track_types(registry);
    register_obstacle_types(registry);
    register_effect_types(registry);
}
