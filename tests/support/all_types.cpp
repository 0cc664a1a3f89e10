/*
 * Fills the one shared type registry, the engine's types first and then the game's.
 */
#include "support/all_types.h"

#include "game/game_types.h"
#include "platform/app/engine_types.h"
#include "platform/scene/type_registry.h"

namespace jr::test {

void register_all_types() {
    TypeRegistry& r = TypeRegistry::instance();
    register_engine_types(r);
    register_game_types(r);
}

} // namespace jr::test
