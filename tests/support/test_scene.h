#pragma once
// Test helper: a scene to build a test's objects in, with what most behaviours expect around
// them: a physics world, the pointer input and haptics services, the log captured, every game
// type registered (template copies need them), and the game's stand-ins added on request.
//
//   jr::test::TestScene s;                          // scene, physics, input, haptics, log
//   s.add_manager(jr::test::Manager::Dormant);      // the game manager and "LEVEL 0" under it
//   s.add_ground({.top = 0, .width = 4, .length = 110, .z = 55});
//   s.scene.create("Box", s.level).add<Thing>();
//   s.frames(10);
//   s.press({270, 400});
//   EXPECT_EQ(s.level_children("Popup").size(), 1u);
//
// Each frame starts a new input frame first, so a test may feed touches between frames.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ALL.h"
#include "game/SCORE.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/math.h"
#include "platform/scene/scene.h"
#include "platform/services/haptics.h"
#include "support/log_capture.h"

namespace jr::test {

/// The length of one frame at 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

/// How the game manager stand-in behaves.
enum class Manager {
    /// Inactive: it only holds what the others read (level root, counters); its level loop never runs.
    Dormant,
    /// Running, but idling behind its open select panel, so only the objects under test drive it.
    AtSelect,
};

/// What differs between test scenes; the defaults suit most.
struct TestSceneOptions {
    /// A physics world on the scene.
    bool physics = true;
    /// The world's gravity; the world's own when unset.
    std::optional<Vec3> gravity{};
    /// The length of each frame `frame()` runs; unset: one physics step at the scene's step length then.
    std::optional<float> frame_time = kFrame;
};

/// A static slab to stand on: its top at `top`, centred on x = 0 and on `z` along the track.
struct Ground {
    float top = 0;
    float width = 20;
    float length = 20;
    float z = 0;
    const char* name = "Ground";
    SceneObject* parent = nullptr;
};

class TestScene {
  public:
    explicit TestScene(TestSceneOptions options = {});
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    // --- building ----------------------------------------------------------------------------------
    /// The game manager (`all`) and a level root (`level`) named `level_name` that it points at.
    ALL& add_manager(Manager mode, const std::string& level_name = "LEVEL 0");
    /// The score counter (`score`) at zero; its popups, from `popup`, go under the level root.
    SCORE& add_score(SceneObject* popup = nullptr);
    /// The haptics controller, which sends vibrations to the haptics service.
    void add_haptics_controller();
    /// A camera under a rig (`rig`) at `rig_position`, the camera turned by `camera_euler` degrees.
    Camera& add_camera_rig(Vec3 rig_position = {0, 0, 0}, Vec3 camera_euler = {0, 0, 0});
    /// An inactive template named `name`.
    SceneObject& make_template(std::string name);
    /// A static box collider as described.
    SceneObject& add_ground(const Ground& g);
    /// An object with only a box collider (a trigger when asked) named `name`, under the level root.
    BoxCollider& add_collider(const char* name, Vec3 at, Vec3 size = {1, 1, 1}, bool trigger = false);

    // --- driving -----------------------------------------------------------------------------------
    /// One frame of `dt` (the options' frame time when unset), `events` fed to the input first.
    template <std::invocable F> void frame(F&& events, std::optional<float> dt = {}) {
        input.begin_frame();
        events();
        scene.frame(frame_length(dt));
    }
    /// One frame of `dt` (the options' frame time when unset).
    void frame(std::optional<float> dt = {});
    /// `n` frames of `dt` (the options' frame time when unset).
    void frames(int n, std::optional<float> dt = {});
    /// Finger 1 goes down at `px` pixels (one frame).
    void press(Vec2 px) {
        frame([&] { input.touch_down(1, px); });
    }
    /// Finger 1 moves to `px` (one frame).
    void drag(Vec2 px) {
        frame([&] { input.touch_move(1, px); });
    }
    /// Finger 1 lifts at `px` (one frame).
    void release(Vec2 px) {
        frame([&] { input.touch_up(1, px); });
    }
    /// Runs frames until `done` holds, tested before each frame; false when `max` frames ran out.
    template <class P> bool run_until(P&& done, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // --- observing ---------------------------------------------------------------------------------
    /// The level root's children named `name`, in the order they were made.
    std::vector<SceneObject*> level_children(std::string_view name) const;

    Scene scene;
    std::optional<PhysicsWorld> world;
    Input input;
    Haptics haptics;
    LogCapture log{&scene}; ///< game lines stamped with their frames

    ALL* all = nullptr;           ///< after add_manager
    SceneObject* level = nullptr; ///< after add_manager
    SCORE* score = nullptr;       ///< after add_score
    SceneObject* rig = nullptr;   ///< after add_camera_rig

  private:
    float frame_length(std::optional<float> dt) const;

    std::optional<float> frame_time_;
};

} // namespace jr::test
