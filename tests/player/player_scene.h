#pragma once
// Test helpers: the player character in a small scene with what it talks to. The game manager
// idling at its select panel (so only the character's handlers drive it), the score counter, a
// finish area holding the board-piece template, the joystick, the haptics controller, a camera
// under its rig, and, with physics, a flat ground whose top is at y = 0 unless told otherwise.
#include <optional>
#include <string>
#include <vector>

#include "game/FINISH.h"
#include "game/SCORE.h"
#include "input/JOY.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/math.h"
#include "player/GG.h"
#include "support/expect_vec.h"
#include "support/test_scene.h"

namespace player_test {

using jr::test::expect_vec;
inline constexpr float kDt = jr::test::kFrame;
/// Where the finger goes when only its being down matters.
inline constexpr jr::Vec2 kFinger{270, 400};

struct Options {
    bool physics = true;
    /// Top of the ground (with physics); none when unset.
    std::optional<float> ground_top = 0.0f;
    /// Where the character's origin starts.
    jr::Vec3 start{0, 0, 0};
};

class PlayerScene : public jr::test::TestScene {
  public:
    explicit PlayerScene(Options o = {});

    /// The character's state lines ("stat ...") in order, without the prefix.
    std::vector<std::string> states() const;

    FINISH* finish = nullptr;
    JOY* joy = nullptr;
    jr::SceneObject* curs = nullptr;
    jr::SceneObject* player = nullptr;
    jr::Body* body = nullptr;
    jr::Collider* collider = nullptr;
    jr::Animator* anim = nullptr;
    jr::SceneObject* gauge = nullptr;
    jr::SceneObject* pack = nullptr;
    jr::SceneObject* emitter = nullptr;
    jr::SceneObject* del_plane = nullptr;
    GG* gg = nullptr;
};

} // namespace player_test
