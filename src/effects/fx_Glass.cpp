/*
 * Recomputes the glass alpha each frame from the player's position, skipping frames where the
 * player, manager or material is absent.
 */
#include "effects/fx_Glass.h"

#include <algorithm>

#include "game/ALL.h"
#include "platform/render/material.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

void fx_Glass::on_frame() {
    const GG* gg = GG::_.get();
    const ALL* all = ALL::_.get();
    jr::Material* glass = _mat_Glass.get();
    if (!gg || !all || !glass) return;
    const float past = gg->transform().position().z - all->_f_Finish;
    // One unit past gives 0.85 - 0.5 = 0.35; before the finish, past is negative and clamps to 0.
    glass->color.a = 0.85f - std::clamp(past * 0.5f, 0.0f, 1.0f);
}

void fx_Glass::register_type(jr::TypeRegistry& r) {
    r.add<fx_Glass>("fx_Glass").field("_mat_Glass", &fx_Glass::_mat_Glass);
}
