#include "track/SUNDUK.h"

#include "effects/SoundController.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void SUNDUK::on_create() {
    _ = this;
    start(ie_A());
}

jr::Seq SUNDUK::ie_A() {
    while (!_b_open) co_await jr::next_frame();
    if (_Trn.size() > 0 && _Trn[0])
        if (auto* anim = _Trn[0]->get<jr::Animator>()) anim->set_enabled(true);
    SoundController::play("chest");
    for (std::size_t i = 1; i < 3 && i < _Trn.size(); ++i)
        if (_Trn[i]) _Trn[i]->set_active(true);
}

void SUNDUK::register_type(jr::TypeRegistry& r) {
    r.add<SUNDUK>("SUNDUK").field("_b_open", &SUNDUK::_b_open).field("_Trn", &SUNDUK::_Trn);
}
