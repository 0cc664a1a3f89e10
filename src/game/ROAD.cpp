#include "game/ROAD.h"

#include "platform/scene/type_registry.h"
#include "platform/ui/label.h"

void ROAD::register_type(jr::TypeRegistry& r) {
    r.add<ROAD>("ROAD")
        .field("_trn_Line", &ROAD::_trn_Line)
        .required()
        .field("_txt_lvl_A", &ROAD::_txt_lvl_A)
        .required()
        .field("_txt_lvl_B", &ROAD::_txt_lvl_B)
        .required();
}
