#include "game/Level.h"

#include "game/ALL.h"
#include "platform/scene/type_registry.h"

void Level::register_type(jr::TypeRegistry& r) {
    r.add<Level>("Level")
        .field("_f_Finish", &Level::_f_Finish)
        .positive(ALL::kMaxTrackLength)
        .field("_pref_Finish", &Level::_pref_Finish)
        .field("_col_Cam", &Level::_col_Cam)
        .field("_col_Gamm", &Level::_col_Gamm);
}
