#pragma once
// Test helpers: a level with obstacles. A scene with physics and a floor whose top is at y = 0,
// a game manager idling behind its open select panel (so only the boxes drive it), the score
// counter with a popup template, a level root, the player's two box-facing colliders ("GG" and "LF")
// on one body, and a character behaviour for the lethal box to remove.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ALL.h"
#include "game/CONFET.h"
#include "game/SCORE.h"
#include "game/game_types.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"

namespace obstacle_test {

/// The game manager's physics step: one step per frame of this length.
inline constexpr float kStep = 0.01f;

inline void expect_vec(jr::Vec3 got, jr::Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

/// A score popup as the counter left it under the level root.
struct Popup {
    std::string text;
    jr::Vec3 at;
};

class ObstacleScene {
  public:
    ObstacleScene() {
        previous_sink_ = jr::set_log_sink([this](std::string_view line, bool warning) {
            (warning ? warnings : lines).emplace_back(line);
        });
        jr::TypeRegistry& r = jr::TypeRegistry::instance();
        jr::register_physics_types(r);
        jr::register_render_types(r);
        register_game_types(r);

        jr::SceneObject& select = scene.create("Select");
        jr::SceneObject& again = scene.create("Again");
        again.set_active(false);
        scene.create("Confetti").add<CONFET>();
        jr::SceneObject& manager = scene.create("ALL");
        manager.set_active(false);
        all = &manager.add<ALL>();
        all->_cg_Select = &select.add<jr::UIGroup>();
        all->_cg_Again = &again.add<jr::UIGroup>();
        all->_f_Finish = 1000;
        level = &scene.create("LEVEL 0");
        all->_cur_LEVEL = level;
        manager.set_active(true);

        auto popup = std::make_unique<jr::SceneObject>(scene, "Popup");
        popup->add<jr::TextMesh>();
        jr::SceneObject& popup_tmpl = scene.add_template(std::move(popup));
        jr::SceneObject& counter = scene.create("Score");
        counter.set_active(false);
        score = &counter.add<SCORE>();
        score->_par_Score = &popup_tmpl;
        score->_real = 0;
        counter.set_active(true);

        floor = &scene.create("Track", level);
        floor->transform().set_position({0, -0.5f, 50});
        floor->add<jr::BoxCollider>().set_size({20, 1, 200});

        // The character's behaviour lives apart from the test body, so its own movement states
        // never push that body about.
        jr::SceneObject& character = scene.create("Character", level);
        gg = &character.add<GG>();

        player = &scene.create("Player", level);
        player->set_active(false);
        player->transform().set_position({0, 20, 0});
        player_body = &player->add<jr::Body>();
        player_body->set_use_gravity(false);
        player_body->set_constraints(jr::Body::kFreezeRotation);
        jr::SceneObject& gg_part = scene.create("GG", player);
        auto& capsule = gg_part.add<jr::CapsuleCollider>();
        capsule.set_radius(0.3f);
        capsule.set_height(1.7f);
        capsule.set_center({0, 0.86f, 0});
        gg_collider = &capsule;
        jr::SceneObject& lf_part = scene.create("LF", player);
        auto& feet = lf_part.add<jr::BoxCollider>();
        feet.set_size({0.5f, 0.5f, 0.4f});
        feet.set_center({0, 0.35f, 0.1f});
        lf_collider = &feet;
        player->set_active(true);

        frame();
        warnings.clear();
        lines.clear();
    }
    ~ObstacleScene() { jr::set_log_sink(previous_sink_); }
    ObstacleScene(const ObstacleScene&) = delete;
    ObstacleScene& operator=(const ObstacleScene&) = delete;

    /// A box under the level root: a body of `mass` with a cube collider of side `size` and a
    /// behaviour T, set up by `setup` before the box wakes.
    template <class T, class F>
    T& box(jr::Vec3 at, F&& setup, float size = 1, float mass = 1, const char* name = "Box") {
        jr::SceneObject& o = scene.create(name, level);
        o.set_active(false);
        o.transform().set_position(at);
        jr::Body& body = o.add<jr::Body>();
        body.set_mass(mass);
        o.add<jr::BoxCollider>().set_size({size, size, size});
        T& b = o.add<T>();
        setup(b, body);
        o.set_active(true);
        return b;
    }
    template <class T>
    T& box(jr::Vec3 at) {
        return box<T>(at, [](T&, jr::Body&) {});
    }

    /// A static collider named `name` under the level root.
    jr::BoxCollider& thing(const char* name, jr::Vec3 at, bool trigger = false) {
        jr::SceneObject& o = scene.create(name, level);
        o.transform().set_position(at);
        auto& c = o.add<jr::BoxCollider>();
        c.set_trigger(trigger);
        return c;
    }

    /// A contact report for `self`'s side as the physics hands it over.
    static jr::Contact contact(jr::Collider& other) {
        jr::Contact c;
        c.other = &other;
        return c;
    }

    void frame(float dt = kStep) { scene.frame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    /// The popups shown so far (each lives a second), in the order they appeared.
    std::vector<Popup> popups() const {
        std::vector<Popup> out;
        for (std::size_t i = 0; i < level->child_count(); ++i) {
            const jr::SceneObject* o = level->child(i);
            if (o->name == "Popup")
                out.push_back({o->get<jr::TextMesh>()->text(), o->transform().position()});
        }
        return out;
    }
    /// The level root's children named `name`.
    std::vector<jr::SceneObject*> children(std::string_view name) const {
        std::vector<jr::SceneObject*> out;
        for (std::size_t i = 0; i < level->child_count(); ++i)
            if (level->child(i)->name == name) out.push_back(level->child(i));
        return out;
    }

    jr::Scene scene;
    jr::PhysicsWorld world{scene};
    std::vector<std::string> lines;
    std::vector<std::string> warnings;

    ALL* all = nullptr;
    SCORE* score = nullptr;
    GG* gg = nullptr;
    jr::SceneObject* level = nullptr;
    jr::SceneObject* floor = nullptr;
    jr::SceneObject* player = nullptr;
    jr::Body* player_body = nullptr;
    jr::Collider* gg_collider = nullptr;
    jr::Collider* lf_collider = nullptr;

  private:
    jr::LogSink previous_sink_;
};

} // namespace obstacle_test
