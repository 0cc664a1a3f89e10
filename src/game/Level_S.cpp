#include "game/Level_S.h"

#include "platform/render/material.h"
#include "platform/scene/type_registry.h"

void Level_S::register_type(jr::TypeRegistry& r) {
    r.add<Level_S>("Level_S").field("_mat_Gamma", &Level_S::_mat_Gamma);
}
