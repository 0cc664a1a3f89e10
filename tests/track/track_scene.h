#pragma once
// Test helpers: a level being built. The shared test scene with a dormant game manager that only
// holds the level counters, and templates for the four pieces the generator spawns.
#include <ostream>

#include "platform/render/material.h"
#include "platform/scene/math.h"
#include "support/test_scene.h"
#include "track/GEN.h"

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

class TrackScene : public jr::test::TestScene {
  public:
    /// The manager holds `level_number` and the `finish` distance; the level root is "LEVEL <n>".
    TrackScene(int level_number, float finish, Boards boards = Boards::Solid);

    /// A slab under the track (and 10 units past the finish) with its top at `top`, centred on x = 0.
    jr::SceneObject& add_floor(float top, float width = 4);
    /// A generator wired to the templates, on an object under the level root.
    GEN& add_generator();
    /// Frames enough for both phases of the generator.
    void run(int n = 6) { frames(n); }

    jr::Material coin_material{"Coin"};
    jr::SceneObject* board = nullptr;
    jr::SceneObject* hazard = nullptr; ///< root with the "Kill" child, as hazards are built
    jr::SceneObject* coin = nullptr;
    jr::SceneObject* fuel = nullptr;
};

} // namespace track_test
