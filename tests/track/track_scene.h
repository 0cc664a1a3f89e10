#pragma once
// Test helpers: a level being built. A scene with physics, a dormant game manager that only holds
// the level counters, a level root, and templates for the four pieces the generator spawns.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/ALL.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "track/GEN.h"
#include "track/track_types.h"

namespace glm {
// Readable vectors and rotations in failure messages.
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
} // namespace glm

namespace track_test {

/// Whether the board template carries a collider (rays then stop on boards).
enum class Boards { Solid, Hollow };

/// A board's collider: its top is this far above the board's origin.
inline constexpr float kBoardHalfHeight = 0.25f;

class TrackScene {
public:
    TrackScene(int level_number, float finish, Boards boards = Boards::Solid) {
        jr::TypeRegistry& r = jr::TypeRegistry::instance();
        jr::register_physics_types(r);
        jr::MeshRenderer::register_type(r);
        register_track_types(r);

        jr::SceneObject& manager = scene.create("ALL");
        manager.set_active(false); // holds the counters; its own sequence must not run
        all = &manager.add<ALL>();
        ALL::_ = all;
        all->_lvl_N = level_number;
        all->_f_Finish = finish;
        level = &scene.create("LEVEL " + std::to_string(level_number));
        all->_cur_LEVEL = level;

        board = &make_template("Ter");
        if (boards == Boards::Solid) {
            auto& c = board->add<jr::BoxCollider>();
            c.set_size({1, 2 * kBoardHalfHeight, 1});
        }
        hazard = &make_template("KillPiece");
        scene.create("Kill", hazard);
        coin = &make_template("Coin");
        scene.create("Disc", coin).add<jr::MeshRenderer>(); // drawn by a part, as coins are
        fuel = &make_template("Can");
    }

    /// A slab under the track (and 10 units past the finish) with its top at `top`, centred on x = 0.
    jr::SceneObject& add_floor(float top, float width = 4) {
        const float length = all->_f_Finish + 10;
        jr::SceneObject& floor = scene.create("Track");
        floor.transform().set_position({0, top - 0.5f, length / 2});
        floor.add<jr::BoxCollider>().set_size({width, 1, length});
        return floor;
    }

    /// A generator wired to the templates, on an object under the level root.
    GEN& add_generator() {
        GEN& gen = scene.create("Generator", level).add<GEN>();
        gen._pref_Ter = board;
        gen._pref_Kill = hazard;
        gen._pref_Mani = coin;
        gen._pref_mat_Mani = &coin_material;
        gen._pref_Fuel = fuel;
        return gen;
    }

    /// Frames enough for both phases of the generator.
    void run(int frames = 6) {
        for (int i = 0; i < frames; ++i) scene.frame(1.0f / 60);
    }

    /// The level root's children named `name`, in spawn order.
    std::vector<jr::SceneObject*> pieces(std::string_view name) const {
        std::vector<jr::SceneObject*> out;
        for (std::size_t i = 0; i < level->child_count(); ++i)
            if (level->child(i)->name == name) out.push_back(level->child(i));
        return out;
    }

    jr::Scene scene;
    jr::PhysicsWorld world{scene};
    jr::Material coin_material{"Coin"};
    ALL* all = nullptr;
    jr::SceneObject* level = nullptr;
    jr::SceneObject* board = nullptr;
    jr::SceneObject* hazard = nullptr; ///< root with the "Kill" child, as hazards are built
    jr::SceneObject* coin = nullptr;
    jr::SceneObject* fuel = nullptr;

private:
    jr::SceneObject& make_template(const char* name) {
        return scene.add_template(std::make_unique<jr::SceneObject>(scene, name));
    }
};

/// Collects warning lines while alive.
class WarningLog {
public:
    WarningLog() {
        previous_ = jr::set_log_sink([this](std::string_view line, bool is_warning) {
            if (is_warning) lines.emplace_back(line);
        });
    }
    ~WarningLog() { jr::set_log_sink(previous_); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    bool has(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    jr::LogSink previous_;
};

} // namespace track_test
