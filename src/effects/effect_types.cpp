#include "effects/effect_types.h"

#include "effects/Emitor_Smoke.h"
#include "effects/SoundController.h"
#include "effects/VibrationController.h"
#include "effects/fx_Cg_Alpha.h"
#include "effects/fx_Cg_Beat.h"
#include "effects/fx_Confetti.h"
#include "effects/fx_Dest_On.h"
#include "effects/fx_Dest_Par.h"
#include "effects/fx_Glass.h"
#include "effects/fx_Raw_Move.h"
#include "effects/fx_Score_Pop.h"
#include "effects/fx_Snd_Loop.h"
#include "effects/fx_Trn_Loop.h"
#include "effects/par_Smoke.h"
#include "platform/scene/type_registry.h"

void register_effect_types(jr::TypeRegistry& registry) {
    VibrationController::register_type(registry);
    SoundController::register_type(registry);
    fx_Snd_Loop::register_type(registry);
    fx_Trn_Loop::register_type(registry);
    fx_Dest_Par::register_type(registry);
    fx_Dest_On::register_type(registry);
    Emitor_Smoke::register_type(registry);
    par_Smoke::register_type(registry);
    fx_Cg_Alpha::register_type(registry);
    fx_Cg_Beat::register_type(registry);
    fx_Confetti::register_type(registry);
    fx_Glass::register_type(registry);
    fx_Raw_Move::register_type(registry);
    fx_Score_Pop::register_type(registry);
}
