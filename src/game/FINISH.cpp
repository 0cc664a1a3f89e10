#include "game/FINISH.h"

#include <cmath>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

jr::Seq FINISH::ie_Lest(jr::Ref<jr::SceneObject> _trn_Lest) {
    if (!_trn_Lest) co_return;
    jr::Ref<jr::MeshRenderer> _Ren = _trn_Lest->get_in_children<jr::MeshRenderer>(true);
    if (!_Ren) co_return;
    // The step's own material instance, so the blink does not light up every step at once.
    const jr::Color _Col = _Ren->own_material().color;
    float _t = 0;
    do {
        _t += scene().time().delta();
        _Ren->own_material().color = _Col * (0.5f + std::fabs(std::sin(10 * _t)) * 0.5f);
        co_await jr::next_frame();
        if (!_Ren) co_return; // the step went with its level
    } while (_t < 1.25f);
    _Ren->own_material().color = _Col;
}

void FINISH::register_type(jr::TypeRegistry& r) {
    r.add<FINISH>("FINISH")
        .field("_cur_Gravity", &FINISH::_cur_Gravity)
        .field("_pref_Ter", &FINISH::_pref_Ter)
        .field("_pref_Lestnica", &FINISH::_pref_Lestnica);
}
