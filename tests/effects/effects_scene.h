#pragma once
// Test helpers: a scene with physics, a dormant game manager (it only holds the level root and the
// teardown flag) and a level root, with every type a template copy needs registered.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/effect_types.h"
#include "game/ALL.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace effects_test {

inline constexpr float kDt = 1.0f / 60;

class EffectsScene {
  public:
    EffectsScene() {
        jr::TypeRegistry& r = jr::TypeRegistry::instance();
        jr::register_physics_types(r);
        jr::MeshRenderer::register_type(r);
        register_effect_types(r);

        jr::SceneObject& manager = scene.create("ALL");
        manager.set_active(false); // its level loop must not run
        all = &manager.add<ALL>();
        ALL::_ = all;
        level = &scene.create("LEVEL 3");
        all->_cur_LEVEL = level;
    }

    /// An inactive template named `name`.
    jr::SceneObject& make_template(std::string name) {
        return scene.add_template(std::make_unique<jr::SceneObject>(scene, std::move(name)));
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
    /// The level root's children named `name`, in spawn order.
    std::vector<jr::SceneObject*> spawned(std::string_view name) const {
        std::vector<jr::SceneObject*> out;
        for (std::size_t i = 0; i < level->child_count(); ++i)
            if (level->child(i)->name == name) out.push_back(level->child(i));
        return out;
    }

    jr::Scene scene;
    jr::PhysicsWorld world{scene};
    ALL* all = nullptr;
    jr::SceneObject* level = nullptr;
};

/// Collects warning lines while alive.
class Warnings {
  public:
    Warnings() {
        previous_ = jr::set_log_sink([this](std::string_view line, bool is_warning) {
            if (is_warning) lines.emplace_back(line);
        });
    }
    ~Warnings() { jr::set_log_sink(previous_); }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    std::vector<std::string> lines;

  private:
    jr::LogSink previous_;
};

} // namespace effects_test
