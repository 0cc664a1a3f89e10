#pragma once
// Test helpers: a level in play for the loose bodies, figures and colour zones. The shared test
// scene with no gravity unless asked, each frame one physics step; a dormant game manager holding
// the finish distance and the level root, the level description, the score counter (its popups
// land under the level root), the colour list, the haptics controller, and a stand-in for the
// player character: a GG whose object never wakes, so that tests set its position and its body's
// velocity by hand.
#include <cstdint>
#include <vector>

#include "game/Level.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/math.h"
#include "player/GG.h"
#include "support/test_scene.h"
#include "track/SCORE_COLOR.h"

namespace push_test {

inline constexpr float kFinish = 100;

class PushScene : public jr::test::TestScene {
  public:
    /// Built and run for one step (the haptics controller opens the vibrator before its first frame).
    explicit PushScene(jr::Vec3 gravity = {0, 0, 0});

    /// Puts the stand-in character at `z` along the track.
    void place_player(float z) { gg->object().transform().set_position({0, 0, z}); }

    /// A collider-only object named `name`: a trigger volume unless told otherwise.
    jr::BoxCollider& volume(const char* name, jr::Vec3 at, jr::Vec3 size = {1, 1, 1}, bool trigger = true) {
        return add_collider(name, at, size, trigger);
    }

    /// A contact report as the physics hands it to `self`'s side.
    static jr::Contact contact(jr::Collider& self, jr::Collider& other) {
        jr::Contact c;
        c.self = &self;
        c.other = &other;
        return c;
    }

    /// Popups of the score counter, in the order they were shown.
    std::vector<jr::Vec3> popups() const;
    /// Lengths of the vibrations asked for since the scene started.
    std::vector<std::int64_t> buzzes() const;

    Level* level_data = nullptr;
    jr::SceneObject* popup = nullptr;
    SCORE_COLOR* colours = nullptr;
    GG* gg = nullptr;
    jr::Body* player_body = nullptr;
};

} // namespace push_test
