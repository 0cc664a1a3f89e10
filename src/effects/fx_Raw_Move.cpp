/*
 * Sets the image's UV rectangle each frame from total time rather than adding steps, so the scroll
 * does not depend on the frame rate.
 */
#include "effects/fx_Raw_Move.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/raw_image.h"

void fx_Raw_Move::on_create() {
    _raw = object().get<jr::RawImage>();
}

void fx_Raw_Move::on_frame() {
    jr::RawImage* raw = _raw.get();
    if (!raw) return;
    const auto t = static_cast<float>(scene().time().unscaled_time());
    // At a speed of 0.5, 3 s gives an offset of 1.5.
    raw->uv_rect = {t * _v_speed.x, t * _v_speed.y, 8, 16};
}

void fx_Raw_Move::register_type(jr::TypeRegistry& r) {
    r.add<fx_Raw_Move>("fx_Raw_Move").field("_v_speed", &fx_Raw_Move::_v_speed);
}
