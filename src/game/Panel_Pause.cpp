#include "game/Panel_Pause.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void Panel_Pause::on_enable() {
    scene().time().set_paused(true);
}

void Panel_Pause::on_disable() {
    scene().time().set_paused(false);
}

void Panel_Pause::register_type(jr::TypeRegistry& r) {
    r.add<Panel_Pause>("Panel_Pause");
}
