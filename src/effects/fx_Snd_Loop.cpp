#include "effects/fx_Snd_Loop.h"

#include "effects/SoundController.h"
#include "platform/scene/type_registry.h"

void fx_Snd_Loop::on_enable() {
    SoundController::loop(_snd, true);
}

void fx_Snd_Loop::on_disable() {
    SoundController::loop(_snd, false);
}

void fx_Snd_Loop::register_type(jr::TypeRegistry& r) {
    r.add<fx_Snd_Loop>("fx_Snd_Loop").field("_snd", &fx_Snd_Loop::_snd);
}
