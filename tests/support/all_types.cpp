#include "support/all_types.h"

#include "game/game_types.h"
#include "platform/anim/anim_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_types.h"

namespace jr::test {

void register_all_types() {
    TypeRegistry& r = TypeRegistry::instance();
    register_physics_types(r);
    register_render_types(r);
    register_ui_types(r);
    register_anim_types(r);
    register_game_types(r);
}

} // namespace jr::test
