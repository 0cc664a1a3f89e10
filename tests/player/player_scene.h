#pragma once
// Test helpers: the player character in a small scene with what it talks to. A game manager that
// idles behind an open select panel (so only the character's handlers drive it), the score counter,
// a finish area holding the board-piece template, the joystick, the haptics controller, a camera
// under its rig, a level root, optionally physics with a flat ground whose top is at y = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/CONFET.h"
#include "game/FINISH.h"
#include "game/SCORE.h"
#include "input/JOY.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_library.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/services/haptics.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"

namespace player_test {

inline constexpr float kDt = 1.0f / 60.0f;

struct Options {
    bool physics = true;
    /// Top of the ground (with physics); none when unset.
    std::optional<float> ground_top = 0.0f;
    /// Where the character's origin starts.
    jr::Vec3 start{0, 0, 0};
};

class PlayerScene {
  public:
    explicit PlayerScene(Options o = {}) {
        previous_sink_ = jr::set_log_sink([this](std::string_view line, bool warning) {
            if (!warning) lines.push_back({std::string(line), scene.frame_count()});
        });
        if (o.physics) world.emplace(scene);
        scene.set_service<jr::Input>(&input);
        scene.set_service<jr::Haptics>(&haptics);

        // The game manager, kept waiting at its select panel; the defeat panel and the confetti
        // are there for its defeat sequence.
        jr::SceneObject& canvas = scene.create("Canvas");
        jr::SceneObject& select = scene.create("Select", &canvas);
        jr::SceneObject& again = scene.create("Again", &canvas);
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

        score = &scene.create("Score").add<SCORE>();
        score->_real = 0;
        auto piece = std::make_unique<jr::SceneObject>(scene, "Ter");
        jr::SceneObject& piece_tmpl = scene.add_template(std::move(piece));
        jr::SceneObject& finish_obj = scene.create("Finish");
        finish_obj.set_active(false);
        finish = &finish_obj.add<FINISH>();
        finish->_pref_Ter = &piece_tmpl;
        finish_obj.set_active(true);
        joy = &scene.create("Joy").add<JOY>();
        scene.create("Haptics").add<VibrationController>();

        rig = &scene.create("Rig");
        scene.create("Camera", rig).add<jr::Camera>();

        if (o.physics && o.ground_top) {
            jr::SceneObject& ground = scene.create("Ground");
            ground.transform().set_position({0, *o.ground_top - 0.5f, 150});
            ground.add<jr::BoxCollider>().set_size({10, 1, 400});
        }

        curs = &scene.create("Curs");
        curs->transform().set_position({0, 0.5f, 2});

        player = &scene.create("Player");
        player->set_active(false);
        player->transform().set_position(o.start);
        body = &player->add<jr::Body>();
        body->set_constraints(jr::Body::kFreezeRotation);
        auto& capsule = player->add<jr::CapsuleCollider>();
        capsule.set_radius(0.3f);
        capsule.set_height(1.8f);
        capsule.set_center({0, 0.9f, 0});
        collider = &capsule;
        anim = &player->add<jr::Animator>();
        jr::ClipLibrary::set_assets_dir(JETRUN_SOURCE_DIR "/assets");
        std::string error;
        anim->clips = jr::ClipLibrary::get("humanoid", error);
        EXPECT_EQ(error, "");
        anim->state = "Happy Idle";
        gauge = &scene.create("Gauge", player);
        pack = &scene.create("Pack", player);
        emitter = &scene.create("Emitter", pack);
        del_plane = &scene.create("DelPlane", player);
        gg = &player->add<GG>();
        gg->_trn_Curs = curs;
        gg->_trn_Fuel = gauge;
        gg->_trn_Roket_Emitor = emitter;
        gg->_trn_Del_Plane = del_plane;
        player->set_active(true);
    }
    ~PlayerScene() { jr::set_log_sink(previous_sink_); }
    PlayerScene(const PlayerScene&) = delete;
    PlayerScene& operator=(const PlayerScene&) = delete;

    // --- driving ---------------------------------------------------------------------------------
    /// One frame of `dt`, with `events` fed to the pointer input first.
    template <class F> void frame(F&& events, float dt = kDt) {
        input.begin_frame();
        events();
        scene.frame(dt);
    }
    void frame(float dt = kDt) {
        frame([] {}, dt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(jr::Vec2 px = {270, 400}) {
        frame([&] { input.touch_down(1, px); });
    }
    void drag(jr::Vec2 px) {
        frame([&] { input.touch_move(1, px); });
    }
    void release(jr::Vec2 px = {270, 400}) {
        frame([&] { input.touch_up(1, px); });
    }
    /// Runs frames until `done` holds (true) or `max` frames have passed (false).
    template <class P> bool run_until(P&& done, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // --- the log ---------------------------------------------------------------------------------
    struct Line {
        std::string text;
        std::uint64_t frame; // the frame (1-based) in which it was written
    };
    /// The frame of the n-th (0-based) occurrence of `text`, or 0.
    std::uint64_t frame_of(std::string_view text, int n = 0) const {
        for (const Line& l : lines)
            if (l.text == text && n-- == 0) return l.frame;
        return 0;
    }
    int count(std::string_view text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
    }
    /// The state lines ("stat ...") in order.
    std::vector<std::string> states() const {
        std::vector<std::string> s;
        for (const Line& l : lines)
            if (l.text.rfind("stat ", 0) == 0) s.push_back(l.text.substr(5));
        return s;
    }

    jr::Scene scene;
    std::optional<jr::PhysicsWorld> world;
    jr::Input input;
    jr::Haptics haptics;
    std::vector<Line> lines;

    ALL* all = nullptr;
    SCORE* score = nullptr;
    FINISH* finish = nullptr;
    JOY* joy = nullptr;
    jr::SceneObject* level = nullptr;
    jr::SceneObject* rig = nullptr;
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

  private:
    jr::LogSink previous_sink_;
};

inline void expect_vec(jr::Vec3 got, jr::Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace player_test
