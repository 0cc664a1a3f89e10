#include "game/flow_types.h"

#include "game/ALL.h"
#include "game/Boot.h"
#include "game/CONFET.h"
#include "game/FINISH.h"
#include "game/Finish_Camera.h"
#include "game/Finish_Collider.h"
#include "game/Finish_Tramp.h"
#include "game/Level.h"
#include "game/Level_S.h"
#include "game/Level_Select.h"
#include "game/Panel_Cover.h"
#include "game/ROAD.h"
#include "game/SCORE.h"
#include "game/SocialManager.h"
#include "platform/scene/type_registry.h"

void register_flow_types(jr::TypeRegistry& r) {
    ALL::register_type(r);
    Boot::register_type(r);
    SCORE::register_type(r);
    ROAD::register_type(r);
    FINISH::register_type(r);
    Finish_Collider::register_type(r);
    Finish_Camera::register_type(r);
    Finish_Tramp::register_type(r);
    Level::register_type(r);
    Level_S::register_type(r);
    CONFET::register_type(r);
    SocialManager::register_type(r);
    Panel_Cover::register_type(r);
    Level_Select::register_type(r);
}
