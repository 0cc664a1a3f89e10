#include "game/Panel_Cover.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void Panel_Cover::on_enable() {
    scene().rest(true);
    if (_b_Pause) scene().time().set_paused(true);
}

void Panel_Cover::on_disable() {
    scene().rest(false);
    if (_b_Pause) scene().time().set_paused(false);
}

void Panel_Cover::register_type(jr::TypeRegistry& r) {
    r.add<Panel_Cover>("Panel_Cover").field("_b_Pause", &Panel_Cover::_b_Pause);
}
