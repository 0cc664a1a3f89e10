/*
 * Checks the smoke trail: Emitor_Smoke spawns copies of a puff template at a rate tied to the
 * physics step, and par_Smoke moves, grows and finally removes each copy. The shared scene
 * supplies the template, a turned camera for the puffs to copy, and a player body whose velocity
 * they take over. Tests change the template or the player first, then spawn puffs through an
 * emitter or directly, since a puff takes its drift at its start. Puffs are found by name under
 * the level root.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Emitor_Smoke.h"
#include "effects/par_Smoke.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "player/GG.h"
#include "support/test_scene.h"

namespace {

using jr::test::kFrame;

// A puff template, a camera, and the player character's body (its behaviour sits on an inactive
// object, so none of its handlers run; the body is out of any world, so its velocity stays put).
class SmokeScene : public jr::test::TestScene {
  public:
    SmokeScene() {
        add_manager(jr::test::Manager::Dormant, "LEVEL 3");
        jr::SceneObject& puff_obj = make_template("Puff");
        puff_obj.add<jr::MeshRenderer>();
        puff = &puff_obj.add<par_Smoke>();
        puff->_cur = jr::Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); // size grows with t
        puff->_mat_Color = {&white};
        puff->_v_Speed = {0, 1, 0};

        // The camera is turned on purpose: a puff left unrotated would fail the comparison with
        // it.
        add_camera_rig({0, 0, 0}, {20, 10, 0});

        jr::SceneObject& player = scene.create("Player");
        player.set_active(false);
        gg = &player.add<GG>();
        GG::_ = gg;
        gg->_Rig = &player.add<jr::Body>();
    }

    /// An emitter on an object at `at`; active unless told otherwise.
    Emitor_Smoke& add_emitter(jr::Vec3 at, bool active = true) {
        jr::SceneObject& o = scene.create("Exhaust");
        // Held inactive while it is set up, because the trail starts on activation and needs its
        // position and template by then.
        o.set_active(false);
        o.transform().set_position(at);
        Emitor_Smoke& e = o.add<Emitor_Smoke>();
        e._par_Smoke = puff;
        o.set_active(active);
        return e;
    }
    std::vector<jr::SceneObject*> puffs() const { return level_children("Puff"); }

    jr::Material white{"White"}, grey{"Grey"};
    par_Smoke* puff = nullptr;
    GG* gg = nullptr;
};

TEST(Emitor_Smoke, SpawnsAPuffEverySecondPhysicsStep) {
    // At a step of 0.02 a puff comes every 0.04 s, so 0.4 s gives 10 and the immediate one makes
    // 11. The margin of 1 covers how steps fall into frames.
    const struct {
        float step;
        int puffs; // in 0.4 s: one at once, then one every two steps
    } cases[] = {{0.01f, 21}, {0.02f, 11}, {0.004f, 51}};
    for (const auto& c : cases) {
        SmokeScene s;
        s.scene.time().set_step_length(c.step);
        s.add_emitter({0, 1, 0});
        s.frames(24);
        EXPECT_NEAR(static_cast<int>(s.puffs().size()), c.puffs, 1) << "step " << c.step;
    }
}

TEST(Emitor_Smoke, PuffsAppearNearTheEmitterTurnedLikeTheCamera) {
    SmokeScene s;
    const jr::Vec3 at{1, 2, 3};
    s.add_emitter(at);
    s.frames(3);
    const auto puffs = s.puffs();
    ASSERT_GE(puffs.size(), 2u);
    const jr::Quat cam = jr::Camera::main(s.scene)->transform().rotation();
    for (jr::SceneObject* p : puffs) {
        const jr::Vec3 off = p->transform().position() - at;
        // The drift of the first frames is far smaller than the scatter.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(off[i]), 0.15f + 0.05f);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is what must be 1.
        EXPECT_NEAR(std::fabs(glm::dot(p->transform().rotation(), cam)), 1, 1e-5f);
    }
}

TEST(Emitor_Smoke, DeactivatingStopsTheTrailAndEnablingStartsItAgain) {
    SmokeScene s;
    Emitor_Smoke& e = s.add_emitter({0, 1, 0});
    s.frames(5);
    e.object().set_active(false);
    // The counts can be compared because no puff expires here: the whole test lasts 28 frames,
    // about 0.47 s, and a puff lives for half a second.
    const std::size_t n = s.puffs().size();
    s.frames(10);
    EXPECT_EQ(s.puffs().size(), n) << "puffs already out live on; no new ones";
    e.object().set_active(true);
    s.frames(10);
    EXPECT_GT(s.puffs().size(), n);

    // Here the object stays active and only the component is switched off, a separate way to stop
    // the trail.
    e.set_enabled(false);
    const std::size_t m = s.puffs().size();
    s.frames(3);
    EXPECT_EQ(s.puffs().size(), m) << "a disabled emitter is quiet too";
}

TEST(Emitor_Smoke, TimeStoppedMeansNoNewPuffsAndNoneMoveOrAge) {
    SmokeScene s;
    s.add_emitter({0, 1, 0});
    s.frames(6);
    s.scene.time().set_time_scale(0);
    const auto before = s.puffs();
    ASSERT_FALSE(before.empty());
    const jr::Vec3 where = before[0]->transform().position();
    const jr::Vec3 size = before[0]->transform().local_scale();
    // Two seconds of frames, four times a puff's life, so any ageing would have removed them.
    s.frames(120);
    EXPECT_EQ(s.puffs(), before);
    EXPECT_EQ(before[0]->transform().position(), where);
    EXPECT_EQ(before[0]->transform().local_scale(), size);
}

TEST(par_Smoke, DriftsWithItsOwnSpeedPlusThePlayersHorizontalVelocity) {
    // The third case has the player falling at 7, and the drift still rises at 1: x and z are
    // taken from the player, y is not. Over ten frames a drift of 12 covers 12 * 10 / 60 = 2
    // units.
    const struct {
        jr::Vec3 player;
        jr::Vec3 drift;
    } cases[] = {{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 12}, {2, 1, 12}}, {{2, -7, 12}, {2, 1, 12}}};
    for (const auto& c : cases) {
        SmokeScene s;
        s.gg->_Rig->set_velocity(c.player);
        jr::SceneObject& p = s.scene.instantiate(s.puff->object(), {0, 0, 0}, jr::kIdentity, s.level);
        s.frames(10);
        const jr::Vec3 moved = p.transform().local_position();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(moved[i], c.drift[i] * 10 * kFrame, 1e-4f) << i;
        // Changed after the start. If the velocity were read again, this frame would add 5/60
        // along z instead of 12/60.
        s.gg->_Rig->set_velocity({5, 5, 5});
        s.frames(1);
        EXPECT_NEAR(p.transform().local_position().z, c.drift.z * 11 * kFrame, 1e-4f)
            << "taken once, at the start";
    }
}

TEST(par_Smoke, GrowsAlongItsCurveAndGoesInTheFrameAfterItsProgressReachesOne) {
    SmokeScene s;
    s.puff->_f_scale = 0.4f;
    jr::SceneObject& p = s.scene.instantiate(s.puff->object(), {0, 0, 0}, jr::kIdentity, s.level);
    // The reference turns false once the puff is destroyed, which a plain pointer could not show.
    jr::Ref<jr::SceneObject> ref(&p);
    const float dt = 0.125f; // t moves by 0.25 a frame
    for (int frame = 1; frame <= 4; ++frame) {
        s.frames(1, dt);
        ASSERT_TRUE(ref) << "frame " << frame;
        // The curve returns t itself, so the size is 0.4 * t: 0.1, 0.2, 0.3 and 0.4 over the four
        // frames. The puff is still there at t = 1 and goes in the fifth.
        EXPECT_FLOAT_EQ(ref->transform().local_scale().x, 0.4f * 0.25f * frame);
        EXPECT_EQ(ref->transform().local_scale().x, ref->transform().local_scale().z);
    }
    s.frames(1, dt);
    EXPECT_FALSE(ref);
}

TEST(par_Smoke, PicksItsLookFromTheList) {
    const struct { bool both; } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SmokeScene s;
        // Set before the emitter exists, so that no puff is spawned from the one-entry list.
        if (c.both) s.puff->_mat_Color = {&s.white, &s.grey};
        s.add_emitter({0, 1, 0});
        s.frames(20);
        int white = 0, grey = 0;
        for (jr::SceneObject* p : s.puffs()) {
            const jr::Material* m = p->get<jr::MeshRenderer>()->material.get();
            white += m == &s.white;
            grey += m == &s.grey;
        }
        // Catches a puff that wears anything outside the list, including no material.
        EXPECT_EQ(white + grey, static_cast<int>(s.puffs().size()));
        if (c.both) {
            EXPECT_GT(white, 0);
            EXPECT_GT(grey, 0);
        } else {
            EXPECT_EQ(grey, 0);
        }
    }
}

TEST(par_Smoke, WithoutAPlayerItDriftsOnItsOwn) {
    SmokeScene s;
    // Clears the instance the fixture set. The puff then moves by its own speed alone, 6/60 = 0.1
    // up and nothing sideways.
    GG::_ = nullptr;
    jr::SceneObject& p = s.scene.instantiate(s.puff->object(), {0, 0, 0}, jr::kIdentity, s.level);
    s.frames(6);
    EXPECT_NEAR(p.transform().local_position().y, 6 * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(p.transform().local_position().x, 0);
}

} // namespace
