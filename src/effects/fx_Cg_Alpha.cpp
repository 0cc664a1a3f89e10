/*
 * Restarts a short alpha ramp on each enable; an object without a UI group just runs the timer
 * out.
 */
#include "effects/fx_Cg_Alpha.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_group.h"

void fx_Cg_Alpha::on_create() {
    _cg = object().get<jr::UIGroup>();
}

void fx_Cg_Alpha::on_enable() {
    stop_all_sequences();
    start(ie_A());
}

jr::Seq fx_Cg_Alpha::ie_A() {
    float t = 0;
    do {
        // Rate 2 reaches 1 in 0.5 s; the last write may overshoot, as in 0.98 + 2 * 0.016 = 1.012.
        t += 2 * scene().time().unscaled_delta();
        if (jr::UIGroup* cg = _cg.get()) cg->alpha = t;
        co_await jr::next_frame();
    } while (t < 1);
}

void fx_Cg_Alpha::register_type(jr::TypeRegistry& r) {
    r.add<fx_Cg_Alpha>("fx_Cg_Alpha");
}
