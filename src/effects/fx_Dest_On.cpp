/*
 * Spawns the replacement from the destroy hook, at the object's last position but unrotated; with
 * no template set it does nothing.
 */
#include "effects/fx_Dest_On.h"

#include "game/ALL.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void fx_Dest_On::on_destroy() {
    if (ALL::tearing_down() || !_pref_Dest) return;
    scene().instantiate(*_pref_Dest, transform().position(), jr::kIdentity, ALL::level_root());
}

void fx_Dest_On::register_type(jr::TypeRegistry& r) {
    r.add<fx_Dest_On>("fx_Dest_On").field("_pref_Dest", &fx_Dest_On::_pref_Dest);
}
