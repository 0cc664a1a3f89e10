#include "effects/fx_Cg_Beat.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_group.h"

namespace {
// Seconds of the fade in after the beat, as the panels' own fade.
constexpr float kFadeIn = 0.5f;
} // namespace

void fx_Cg_Beat::on_create() {
    group_ = object().get<jr::UIGroup>();
    std::vector<jr::Button*> found;
    object().get_all_in_children(found, true);
    for (jr::Button* b : found) buttons_.push_back(b);
}

void fx_Cg_Beat::on_enable() {
    t_ = 0;
    if (group_) group_->alpha = 0;
    set_buttons(false);
}

void fx_Cg_Beat::set_buttons(bool on) {
    for (const auto& b : buttons_)
        if (jr::Button* button = b.get()) button->interactable = on;
}

void fx_Cg_Beat::on_late_frame() {
    if (!group_ || t_ > _f_Wait + kFadeIn) return;
    t_ += scene().time().unscaled_delta();
    if (t_ >= _f_Wait) set_buttons(true);
    // NOTE: the panel's own fade began when it was shown and is always ahead of this one, which
    // therefore has the last word until it ends at full alpha.
    group_->alpha = std::clamp((t_ - _f_Wait) / kFadeIn, 0.0f, 1.0f);
}

void fx_Cg_Beat::register_type(jr::TypeRegistry& r) {
    r.add<fx_Cg_Beat>("fx_Cg_Beat").field("_f_Wait", &fx_Cg_Beat::_f_Wait);
}
