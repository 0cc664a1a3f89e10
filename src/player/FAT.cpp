/*
 * Moves a blend value up or down each frame by whether the exhaust is active, then writes it to
 * the skinned mesh found at creation.
 */
#include "player/FAT.h"

#include <algorithm>

#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

void FAT::on_create() {
    _ = this;
    _Skin = object().get<jr::SkinnedMeshRenderer>();
}

void FAT::on_frame() {
    const GG* gg = GG::_.get();
    const jr::SceneObject* exhaust = gg ? gg->_trn_Roket_Emitor.get() : nullptr;
    // A missing character or exhaust counts as not burning, so the body shrinks.
    const bool burning = exhaust && exhaust->active_in_hierarchy();
    const float dt = scene().time().delta();
    FAT& fat = _ ? *_ : *this;
    // A 0.1 s frame moves the blend by 0.2.
    fat._f_blend = std::clamp(fat._f_blend + (burning ? 2 : -2) * dt, 0.0f, 1.0f);
    if (jr::SkinnedMeshRenderer* skin = _Skin.get()) skin->set_blend_shape_weight(0, fat._f_blend * 100);
}

void FAT::register_type(jr::TypeRegistry& r) {
    r.add<FAT>("FAT").field("_f_blend", &FAT::_f_blend).field("_v_Lost", &FAT::_v_Lost);
}
