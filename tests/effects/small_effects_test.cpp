#include <gtest/gtest.h>
#include <iterator>

#include "effects/fx_Cg_Alpha.h"
#include "effects/fx_Glass.h"
#include "effects/fx_Raw_Move.h"
#include "effects/fx_Trn_Loop.h"
#include "game/ALL.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Panel {
    explicit Panel(jr::Scene& scene) {
        jr::SceneObject& o = scene.create("Panel");
        // Inactive before the fade is added, so the fade begins when the test shows the panel. The
        // alpha of 1 set below proves that the fade resets it.
        o.set_active(false);
        group = &o.add<jr::UIGroup>();
        group->alpha = 1;
        o.add<fx_Cg_Alpha>();
        obj = &o;
    }
    jr::SceneObject* obj;
    jr::UIGroup* group;
};

TEST(fx_Cg_Alpha, FadesInOverHalfASecondOfRealTimeEvenWhenTheGameIsPaused) {
    jr::Scene scene;
    scene.time().set_time_scale(0);
    // Gives the clock a frame length before the panel is shown, since the first step is taken at
    // once.
    scene.frame(kDt);
    Panel panel(scene);
    panel.obj->set_active(true);
    // Alpha rises by 2 per second, hence 2/60 a step and half a second in all.
    EXPECT_FLOAT_EQ(panel.group->alpha, 2 * kDt) << "the first step runs as it is shown";
    float last = panel.group->alpha;
    int frames = 0;
    // The limit of 100 ends the loop if the fade stalls. One step was taken on showing, so about
    // 29 frames remain, within the margin allowed below.
    while (panel.group->alpha < 1 && frames < 100) {
        scene.frame(kDt);
        EXPECT_GT(panel.group->alpha, last);
        last = panel.group->alpha;
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 0.5f, 1.5f * kDt);
    const float done = panel.group->alpha;
    EXPECT_GE(done, 1);
    EXPECT_LT(done, 1 + 2 * kDt + 1e-5f) << "the last value written is the first one at or above 1";
    panel.group->alpha = 0.3f;
    scene.frame(kDt);
    EXPECT_FLOAT_EQ(panel.group->alpha, 0.3f) << "the fade has ended";
}

TEST(fx_Cg_Alpha, HidingMidFadeEndsItAndShowingAgainStartsFromNearZero) {
    jr::Scene scene;
    scene.frame(kDt);
    Panel panel(scene);
    panel.obj->set_active(true);
    for (int i = 0; i < 10; ++i) scene.frame(kDt);
    // One step on showing and ten frames make 11 steps of 2/60, about 0.367.
    ASSERT_NEAR(panel.group->alpha, 22 * kDt, 1e-4f);
    panel.obj->set_active(false);
    for (int i = 0; i < 10; ++i) scene.frame(kDt);
    EXPECT_NEAR(panel.group->alpha, 22 * kDt, 1e-4f) << "hidden: nothing moves it";
    panel.obj->set_active(true);
    EXPECT_FLOAT_EQ(panel.group->alpha, 2 * kDt);
    scene.frame(kDt);
    EXPECT_FLOAT_EQ(panel.group->alpha, 4 * kDt) << "one fade, not two";
}

// The glass material and the two things it reads: the finish distance and the character.
struct GlassScene {
    GlassScene() {
        jr::SceneObject& manager = scene.create("ALL");
        // Both hosts are inactive, so ALL and GG merely hold data and their own per-frame code
        // stays out of the test.
        manager.set_active(false);
        ALL::_ = &manager.add<ALL>();
        ALL::_->_f_Finish = 40;
        player = &scene.create("Player");
        player->set_active(false);
        GG::_ = &player->add<GG>();
        glass.color = {0.6f, 0.8f, 1, 0.5f};
        scene.create("Glass").add<fx_Glass>()._mat_Glass = &glass;
    }
    jr::Scene scene;
    jr::Material glass{"Glass"};
    jr::SceneObject* player = nullptr;
};

TEST(fx_Glass, ClearsOverTheTwoUnitsPastTheFinish) {
    // Alpha is 0.85 minus half the distance past the finish at 40, with that distance held between
    // 0 and 2. At 41.7 it is 0.85 - 0.85 = 0, and from 42 on it stays at -0.15.
    const struct {
        float z;
        float alpha;
    } cases[] = {{0, 0.85f}, {40, 0.85f}, {41, 0.35f}, {41.7f, 0}, {42, -0.15f}, {43, -0.15f}, {400, -0.15f}};
    GlassScene s;
    for (const auto& c : cases) {
        s.player->transform().set_position({0.5f, 3, c.z});
        s.scene.frame(kDt);
        EXPECT_NEAR(s.glass.color.a, c.alpha, 1e-5f) << "z " << c.z;
        EXPECT_EQ(jr::Vec3(s.glass.color), jr::Vec3(0.6f, 0.8f, 1)) << "the colour itself stays";
    }
}

TEST(fx_Glass, AfterThePlayerIsGoneTheGlassStaysAsLastWritten) {
    GlassScene s;
    // One unit past the finish gives 0.85 - 0.5 = 0.35, the alpha the glass must still have once
    // the player is destroyed.
    s.player->transform().set_position({0, 0, 41});
    s.scene.frame(kDt);
    s.scene.destroy(*s.player);
    s.scene.frame(kDt);
    s.glass.color.a = 0.35f;
    s.scene.frame(kDt);
    EXPECT_FLOAT_EQ(s.glass.color.a, 0.35f);
}

// A coin's spin far down the track from the runner waits; once the runner is near, the coin turns
// exactly as one that never waited, and with no runner at all nothing waits.
jr::Quat spun_after(int frames, float far_z, float runner_z_at_end) {
    jr::Scene scene;
    jr::SceneObject* player = nullptr;
    if (runner_z_at_end >= 0) {
        player = &scene.create("Player");
        player->set_active(false);
        GG::_ = &player->add<GG>();
    }
    jr::SceneObject& coin = scene.create("Coin");
    coin.transform().set_position({0, 1, far_z});
    auto& spin = coin.add<fx_Trn_Loop>();
    spin._cur = jr::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}, jr::CurveWrap::Clamp, jr::CurveWrap::Loop);
    spin._b_ang = true;
    spin._v_ang_e = {0, 360, 0};
    spin._speed = 0.7f;
    for (int i = 0; i < frames; ++i) {
        if (player && i == frames - 1) player->transform().set_position({0, 0, runner_z_at_end});
        scene.frame(kDt);
        if (player && i == frames / 2) {
            EXPECT_EQ(coin.transform().local_rotation(), jr::kIdentity) << "waiting";
        }
    }
    GG::_ = nullptr;
    return coin.transform().local_rotation();
}

TEST(fx_Trn_Loop, FarFromTheRunnerASpinWaitsThenTurnsAsIfItNeverHad) {
    const jr::Quat uncut = spun_after(50, 100, -1);
    EXPECT_NE(uncut, jr::kIdentity);
    EXPECT_EQ(spun_after(50, 100, 95), uncut) << "the runner came within reach";
    EXPECT_EQ(spun_after(50, 100, 0), jr::kIdentity) << "still out of reach";
}

// A coin at z 100 turning once a clock unit about y, with its looping tween.
fx_Trn_Loop& add_spinning_coin(jr::Scene& scene) {
    jr::SceneObject& coin = scene.create("Coin");
    coin.transform().set_position({0, 1, 100});
    auto& spin = coin.add<fx_Trn_Loop>();
    spin._cur = jr::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}, jr::CurveWrap::Clamp, jr::CurveWrap::Loop);
    spin._b_ang = true;
    spin._v_ang_e = {0, 360, 0};
    return spin;
}

// The clock and turn of a spinning coin at z 100 after frames of varying length, in scaled or real
// time, with the runner at `runner_z` until the last frame, which it spends at z 95.
struct Spin {
    float clock;
    jr::Quat turn;
};
Spin spin_through_varying_frames(float runner_z, bool real_time) {
    const float deltas[] = {kDt, 0.007f, 1.0f / 30, 0.5f, 0.0001f, 1.0f / 24, 0.013f};
    jr::Scene scene;
    scene.time().set_time_scale(0.6f);
    jr::SceneObject& player = scene.create("Player");
    player.set_active(false);
    GG::_ = &player.add<GG>();
    player.transform().set_position({0, 0, runner_z});
    auto& spin = add_spinning_coin(scene);
    jr::SceneObject& coin = spin.object();
    spin._speed = 0.37f;
    spin._b_Pause = real_time;
    constexpr int kFrames = 90;
    for (int i = 0; i < kFrames; ++i) {
        if (i == kFrames - 1) player.transform().set_position({0, 0, 95});
        scene.frame(deltas[i % std::size(deltas)]);
    }
    GG::_ = nullptr;
    return {spin._t, coin.transform().local_rotation()};
}

TEST(fx_Trn_Loop, BackInReachAfterFramesOfVaryingLengthItMatchesOneThatPlayedThemAll) {
    for (const bool real_time : {false, true}) {
        const Spin played = spin_through_varying_frames(100, real_time);
        const Spin waited = spin_through_varying_frames(0, real_time);
        EXPECT_EQ(waited.clock, played.clock) << "real time " << real_time;
        EXPECT_EQ(waited.turn, played.turn) << "real time " << real_time;
        EXPECT_NE(waited.turn, jr::kIdentity) << "real time " << real_time;
    }
}

// Whom the coin measures its reach from follows the runner's handle: a runner replaced by one far
// away makes a turning coin wait, and a far runner destroyed (its handle left naming it) lets a
// waiting coin turn again, as with no runner at all.
TEST(fx_Trn_Loop, ReachFollowsTheRunnersHandle) {
    const struct {
        float runner_z;
        bool destroy; // else replace it by one at z 0
        bool turns_after;
    } cases[] = {{95, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        jr::Scene scene;
        auto make_runner = [&](float z) -> jr::SceneObject& {
            jr::SceneObject& p = scene.create("Player");
            p.set_active(false);
            p.transform().set_position({0, 0, z});
            GG::_ = &p.add<GG>();
            return p;
        };
        jr::SceneObject& first = make_runner(c.runner_z);
        jr::SceneObject& coin = add_spinning_coin(scene).object();
        for (int i = 0; i < 5; ++i) scene.frame(kDt);
        if (c.destroy)
            scene.destroy(first);
        else
            make_runner(0);
        scene.frame(kDt);
        const jr::Quat before = coin.transform().local_rotation();
        scene.frame(kDt);
        EXPECT_EQ(coin.transform().local_rotation() != before, c.turns_after) << c.runner_z;
        GG::_ = nullptr;
    }
}

TEST(fx_Raw_Move, ScrollsInRealTimeTiledEightBySixteen) {
    // The still case shows that the tiling is set even without movement. In the other, half a
    // second moves the offset to (0.25, -0.125).
    const struct { jr::Vec2 speed; } cases[] = {{{0, 0}}, {{0.5f, -0.25f}}};
    for (const auto& c : cases) {
        jr::Scene scene;
        scene.time().set_time_scale(0);
        jr::SceneObject& o = scene.create("Pattern");
        auto& raw = o.add<jr::RawImage>();
        o.add<fx_Raw_Move>()._v_speed = c.speed;
        for (int i = 0; i < 30; ++i) scene.frame(kDt);
        const float t = static_cast<float>(scene.time().unscaled_time());
        EXPECT_NEAR(t, 0.5f, 1e-5f);
        EXPECT_NEAR(raw.uv_rect.x, t * c.speed.x, 1e-6f);
        EXPECT_NEAR(raw.uv_rect.y, t * c.speed.y, 1e-6f);
        EXPECT_EQ(raw.uv_rect.w, 8);
        EXPECT_EQ(raw.uv_rect.h, 16);
    }
}

} // namespace
