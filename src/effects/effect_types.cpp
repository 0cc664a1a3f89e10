#include "effects/effect_types.h"

#include "effects/VibrationController.h"
#include "effects/fx_Trn_Loop.h"
#include "platform/scene/type_registry.h"

void register_effect_types(jr::TypeRegistry& registry) {
    VibrationController::register_type(registry);
    fx_Trn_Loop::register_type(registry);
}
