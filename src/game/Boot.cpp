#include "game/Boot.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void Boot::on_start() {
    scene().load_scene(_n_Scene);
}

void Boot::register_type(jr::TypeRegistry& r) {
    r.add<Boot>("Boot").field("_n_Scene", &Boot::_n_Scene).next_scene();
}
