#include "platform/app/engine_types.h"

#include "platform/anim/anim_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_types.h"

namespace jr {

namespace {

void bind_scene_operations(TypeRegistry& ops) {
    auto find = [](const nlohmann::json& arg) -> SceneObject* {
        Scene* scene = Scene::current();
        return scene && arg.is_string() ? scene->find(arg.get<std::string>()) : nullptr;
    };
    ops.bind(
        "Scene.show",
        [find](const nlohmann::json& arg) {
            if (SceneObject* o = find(arg)) o->set_active(true);
        },
        OperationArgument::Object);
    ops.bind(
        "Scene.hide",
        [find](const nlohmann::json& arg) {
            if (SceneObject* o = find(arg)) o->set_active(false);
        },
        OperationArgument::Object);
    ops.bind("Scene.quit", [](const nlohmann::json&) {
        if (Scene* scene = Scene::current()) scene->request_quit();
    });
}

} // namespace

void register_engine_types(TypeRegistry& types) {
    register_physics_types(types);
    register_render_types(types);
    register_ui_types(types);
    register_anim_types(types);
    bind_scene_operations(types);
}

} // namespace jr
