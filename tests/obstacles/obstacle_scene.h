#pragma once
// Test helpers: a level with obstacles. The shared test scene with a floor whose top is at y = 0,
// the game manager idling at its open select panel (so only the boxes drive it), the score counter
// with a popup template, the player's two box-facing colliders ("GG" and "LF") on one body, and a
// character behaviour for the lethal box to remove. Frames are one physics step of the game.
#include <string>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/math.h"
#include "player/GG.h"
#include "support/expect_vec.h"
#include "support/test_scene.h"

namespace obstacle_test {

/// The game manager's physics step: one step per frame of this length.
inline constexpr float kStep = 0.01f;

/// Vectors out of several physics steps: a looser tolerance than the shared default.
inline void expect_vec(jr::Vec3 got, jr::Vec3 want, float tol = 1e-4f) {
    jr::test::expect_vec(got, want, tol);
}

/// A score popup as the counter left it under the level root.
struct Popup {
    std::string text;
    jr::Vec3 at;
};

class ObstacleScene : public jr::test::TestScene {
  public:
    /// Built and run for one frame; the log starts empty.
    ObstacleScene();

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
    template <class T> T& box(jr::Vec3 at) {
        return box<T>(at, [](T&, jr::Body&) {});
    }

    /// A contact report for `self`'s side as the physics hands it over.
    static jr::Contact contact(jr::Collider& other) {
        jr::Contact c;
        c.other = &other;
        return c;
    }

    /// The popups shown so far (each lives a second), in the order they appeared.
    std::vector<Popup> popups() const;

    GG* gg = nullptr;
    jr::SceneObject* floor = nullptr;
    jr::SceneObject* player = nullptr;
    jr::Body* player_body = nullptr;
    jr::Collider* gg_collider = nullptr;
    jr::Collider* lf_collider = nullptr;
};

} // namespace obstacle_test
