#pragma once
// Test helpers: a level in play for the loose bodies, figures and colour zones. A scene with
// physics and no gravity unless asked, a dormant game manager holding the finish distance and the
// level root, the level description, the score counter (its popups land under the level root),
// the colour list, the haptics controller, and a stand-in for the player character: a GG whose
// object never wakes, so that tests set its position and its body's velocity by hand.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/Level.h"
#include "game/SCORE.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/haptics.h"
#include "player/GG.h"
#include "track/SCORE_COLOR.h"
#include "track/track_types.h"

namespace push_test {

inline constexpr float kFinish = 100;

class PushScene {
  public:
    explicit PushScene(jr::Vec3 gravity = {0, 0, 0}) {
        jr::TypeRegistry& r = jr::TypeRegistry::instance();
        jr::register_physics_types(r);
        register_track_types(r);
        world.set_gravity(gravity);
        scene.set_service<jr::Haptics>(&haptics);

        jr::SceneObject& manager = scene.create("ALL");
        manager.set_active(false); // holds what the others read; its own sequence must not run
        all = &manager.add<ALL>();
        ALL::_ = all;
        all->_f_Finish = kFinish;
        level = &scene.create("LEVEL 0");
        all->_cur_LEVEL = level;
        level_data = &scene.create("Level 1").add<Level>();
        all->_Level = level_data;

        popup = &scene.add_template(std::make_unique<jr::SceneObject>(scene, "Popup"));
        score = &scene.create("Score").add<SCORE>();
        score->_real = 0;
        score->_par_Score = popup;
        colours = &scene.create("Colours").add<SCORE_COLOR>();
        scene.create("Haptics").add<VibrationController>();

        jr::SceneObject& player = scene.create("Player");
        player.set_active(false);
        gg = &player.add<GG>();
        player_body = &player.add<jr::Body>();
        gg->_Rig = player_body;
        GG::_ = gg;

        scene.frame(step()); // the haptics controller opens the vibrator before its first frame
    }

    float step() const { return scene.time().step_length(); }
    /// Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) scene.frame(step());
    }

    void place_player(float z) { gg->object().transform().set_position({0, 0, z}); }

    /// A collider-only object (a static collider, or a trigger volume) named `name`.
    jr::BoxCollider& volume(const char* name, jr::Vec3 at, jr::Vec3 size = {1, 1, 1}, bool trigger = true) {
        jr::SceneObject& o = scene.create(name, level);
        o.transform().set_position(at);
        auto& c = o.add<jr::BoxCollider>();
        c.set_size(size);
        c.set_trigger(trigger);
        return c;
    }

    /// A contact report as the physics hands it to `self`'s side.
    static jr::Contact contact(jr::Collider& self, jr::Collider& other) {
        jr::Contact c;
        c.self = &self;
        c.other = &other;
        return c;
    }

    /// Popups of the score counter, in the order they were shown.
    std::vector<jr::Vec3> popups() const {
        std::vector<jr::Vec3> out;
        for (std::size_t i = 0; i < level->child_count(); ++i)
            if (level->child(i)->name == "Popup") out.push_back(level->child(i)->transform().position());
        return out;
    }

    /// Lengths of the vibrations asked for since the scene started.
    std::vector<std::int64_t> buzzes() const {
        std::vector<std::int64_t> out;
        for (const jr::HapticRequest& r : haptics.requests()) out.push_back(r.ms);
        return out;
    }

    jr::Scene scene;
    jr::PhysicsWorld world{scene};
    jr::Haptics haptics;
    ALL* all = nullptr;
    jr::SceneObject* level = nullptr;
    Level* level_data = nullptr;
    jr::SceneObject* popup = nullptr;
    SCORE* score = nullptr;
    SCORE_COLOR* colours = nullptr;
    GG* gg = nullptr;
    jr::Body* player_body = nullptr;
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

} // namespace push_test
