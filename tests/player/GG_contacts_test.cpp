#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_group.h"
#include "player_scene.h"

namespace {

using player_test::expect_vec;
using player_test::kDt;
using player_test::kFinger;
using player_test::Options;
using player_test::PlayerScene;
using Kind = jr::HapticRequest::Kind;

/// A contact report as the physics hands it over; `approach` is the other side's vertical
/// velocity relative to the character (positive: the character comes down onto it).
jr::Contact contact_with(PlayerScene& s, jr::Collider& other, float approach = 0) {
    // Only the two colliders and the relative velocity are filled in; the other members keep their
    // defaults.
    jr::Contact c;
    c.other = &other;
    c.self = s.collider;
    c.relative_velocity = {0, approach, 0};
    return c;
}

// Builds the exact request list expected from the haptics, one single pulse per duration, so an
// extra or missing pulse fails the comparison. An empty list stands for no pulse.
std::vector<jr::HapticRequest> pulses(std::initializer_list<std::int64_t> ms) {
    std::vector<jr::HapticRequest> r;
    for (std::int64_t m : ms) r.push_back({Kind::Once, m, {}, -1});
    return r;
}

// Contact handlers are fed reports by hand in a scene without physics, so that each case controls
// exactly where things are and how they move.
class PlayerContacts : public ::testing::Test {
  protected:
    PlayerContacts() : s(Options{.physics = false, .start = {0.5f, 10, 20}}) {
        // Lets the character get through its first frames, then drops the requests made so far so
        // that each test counts its own.
        s.frames(2);
        s.haptics.clear_requests();
    }
    PlayerScene s;
};

TEST_F(PlayerContacts, LadderStepLandsOnlyWhenComingDownOntoAStepMoreThan09Below) {
    const struct {
        const char* name;
        float approach, below;
        bool lands;
    } cases[] = {
        {"moving up", -2, 2, false},
        {"moving level", 0, 2, false},
        {"coming down onto a step 0.5 below", 3, 0.5f, false},
        {"coming down onto a step 1 below", 3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.player->transform().set_position({0.5f, 10, 20});
        const jr::Quat tumbled = jr::from_euler({-60, 20, 0}); // as a flight can leave it
        s.player->transform().set_rotation(tumbled);
        s.body->set_constraints(jr::Body::kFreezeNone);
        s.body->set_velocity({1.5f, -3, 2});
        s.all->_str_Input = "";
        jr::BoxCollider& step = s.add_collider("Lest", {0, 10 - c.below, 23});
        jr::SceneObject& light = s.scene.create("Light", &step.object());
        light.set_active(false);
        auto& look = step.object().add<jr::MeshRenderer>();

        s.gg->on_contact_begin(contact_with(s, step, c.approach));

        expect_vec(s.body->velocity(), {0, -3, 0}); // the horizontal velocity is gone either way
        EXPECT_EQ(s.body->constraints(), jr::Body::kFreezeRotation);
        EXPECT_EQ(s.all->_str_Input, c.lands ? "Lest" : "");
        EXPECT_EQ(light.active_self(), c.lands);
        EXPECT_EQ(s.anim->current_state() == "Joyful Jump", c.lands);
        expect_vec(s.player->transform().position(),
                   c.lands ? jr::Vec3(0.5f, 10, 22.6f) : jr::Vec3(0.5f, 10, 20));
        // A landing stands the character upright, facing up the ladder; a touch keeps its pose.
        EXPECT_GT(std::abs(glm::dot(s.player->transform().rotation(), c.lands ? jr::kIdentity : tumbled)),
                  1 - 1e-5f);
        // The finish area's landing blink has begun on the step.
        EXPECT_EQ(look.own_material().color.x < 1, c.lands);
        s.anim->play("Happy Idle");
        s.frame();
    }
}

TEST_F(PlayerContacts, BoardBreaksOnlyWhenHitFromBelowByMoreThan01) {
    const struct {
        float above;
        // Heights are measured from the character's origin to the board's, and exactly 0.1 is
        // still too low to break.
        bool breaks;
    } cases[] = {{-0.25f, false}, {0.1f, false}, {0.11f, true}, {2, true}};
    for (auto c : cases) {
        const jr::Vec3 at{0.5f, s.player->transform().position().y + c.above, 24};
        jr::BoxCollider& board = s.add_collider("Doska", at);
        const jr::Ref<jr::SceneObject> board_ref(&board.object());
        s.gg->on_contact_begin(contact_with(s, board));
        // The board is removed at the end of the frame, so the reference is checked only after one
        // has run.
        s.frame();
        EXPECT_EQ(!board_ref, c.breaks) << "board " << c.above << " above";
        const std::vector<jr::SceneObject*> got = s.level_children("Ter");
        ASSERT_EQ(got.size(), c.breaks ? 4u : 0u) << "board " << c.above << " above";
        if (!c.breaks) continue;
        // The pieces appear around the board's own position, a quarter unit out in x and z; the
        // order of creation is part of the check.
        const jr::Vec3 want[4] = {at + jr::Vec3(0.25f, 0, 0.25f), at + jr::Vec3(-0.25f, 0, -0.25f),
                                  at + jr::Vec3(0.25f, 0, -0.25f), at + jr::Vec3(-0.25f, 0, 0.25f)};
        for (std::size_t i = 0; i < 4; ++i) {
            expect_vec(got[i]->transform().position(), want[i]);
            EXPECT_EQ(got[i]->transform().rotation(), jr::kIdentity);
        }
        // Nine frames of 0.1 s stay below the lifetime. Two more pass it with room to spare for
        // rounding, and they also clear the level before another case could count pieces.
        for (int i = 0; i < 9; ++i) s.frame(0.1f);
        EXPECT_EQ(s.level_children("Ter").size(), 4u);
        s.frame(0.1f);
        s.frame(0.1f);
        EXPECT_EQ(s.level_children("Ter").size(), 0u) << "the pieces last 1 s";
    }
}

TEST_F(PlayerContacts, PickUpsPayGiveFuelAndGo) {
    // clang-format off
    const struct {
        const char* name;
        float fuel_before;
        bool pack_hidden;
        // A fuel can adds 0.2 and the tank holds at most 1, so 0.9 becomes 1.0, not 1.1. It also
        // brings back a pack hidden when the tank ran empty. An unknown name such as Coin changes
        // nothing.
        float points, fuel_after;
    } cases[] = {
        {"Mani", 0.5f, false, 1, 0.5f},
        {"Rubin", 0.5f, false, 10, 0.5f},
        {"Fuel", 0.5f, false, 0, 0.7f},
        {"Fuel", 0.9f, false, 0, 1.0f},
        {"Fuel", 0, true, 0, 0.2f},
        {"Coin", 0.5f, false, 0, 0.5f},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at fuel " + std::to_string(c.fuel_before));
        s.gg->_f_fuel = c.fuel_before;
        s.pack->set_active(!c.pack_hidden);
        s.score->_real = 0;
        s.haptics.clear_requests();
        jr::BoxCollider& pickup = s.add_collider(c.name, {0.5f, 10.5f, 21});
        const jr::Ref<jr::SceneObject> ref(&pickup.object());
        const bool known = std::string_view(c.name) != "Coin";

        s.gg->on_trigger_enter(pickup);
        // The pick-up still exists until the end of the frame, so the handler has to recognise one
        // it has already taken; a second payment would turn 0.5 into 0.9.
        s.gg->on_trigger_enter(pickup); // a second collider of the character, same frame: pays once

        EXPECT_FLOAT_EQ(s.score->_real, c.points);
        EXPECT_NEAR(s.gg->_f_fuel, c.fuel_after, 1e-6f);
        // The fuel was written straight into the field, which does not move the gauge, so the
        // gauge is compared only when the pick-up changed the fuel.
        if (c.fuel_after != c.fuel_before)
            expect_vec(s.gauge->transform().local_scale(), {1, c.fuel_after, 1});
        EXPECT_TRUE(s.pack->active_self());
        EXPECT_EQ(s.haptics.requests(), known ? pulses({25}) : pulses({}));
        s.frame();
        EXPECT_EQ(!ref, known) << "a known pick-up is gone at the end of the frame";
    }
}

TEST_F(PlayerContacts, HazardEndsTheRunAndStartsTheDefeat) {
    s.del_plane->set_active(true);
    jr::BoxCollider& hazard = s.add_collider("Kill", {0.5f, 10, 21});
    jr::BoxCollider& coin = s.add_collider("Mani", {0.5f, 10, 21});
    jr::BoxCollider& board = s.add_collider("Doska", {0.5f, 12, 21});
    const jr::Ref<jr::SceneObject> player(s.player);
    const jr::Ref<jr::SceneObject> coin_ref(&coin.object());
    // The counter is static and carries over between tests, so only its increase is meaningful.
    const int ended = ALL::levels_ended;

    s.gg->on_trigger_enter(hazard);

    EXPECT_EQ(s.haptics.requests(), pulses({500}));
    EXPECT_EQ(s.anim->current_state(), "Idle 02 (82_08)");
    EXPECT_FALSE(s.del_plane->active_self());
    EXPECT_TRUE(s.all->_cg_Again->object().active_self()) << "the defeat sequence has begun";
    EXPECT_EQ(ALL::levels_ended, ended + 1);

    // Later reports of the same frame find a character on its way out.
    s.gg->on_trigger_enter(coin);
    // The board is 2 above the character and would break for a living one. That no pieces appear
    // shows the handler gave up early.
    s.gg->on_contact_begin(contact_with(s, board));
    EXPECT_FLOAT_EQ(s.score->_real, 0);
    EXPECT_EQ(s.haptics.requests(), pulses({500}));

    // The character leaves the scene at the end of the frame, which also empties the global
    // reference; the untouched coin remains.
    s.frame();
    EXPECT_FALSE(player);
    EXPECT_FALSE(GG::_);
    EXPECT_TRUE(coin_ref);
    EXPECT_TRUE(s.level_children("Ter").empty());
}

// With real physics: the reports come from the character's own colliders.

TEST(PlayerContactsInPlay, ARocketFlightBreaksABoardOverhead) {
    PlayerScene s;
    jr::SceneObject& board = s.scene.create("Doska", s.level);
    // The underside is at 3.1 and the capsule is 1.8 tall, so they touch with the character's
    // origin at about 1.3. The board's origin is then 1.9 above it, well past the 0.1 limit.
    board.transform().set_position({0, 3.2f, 6});
    board.add<jr::BoxCollider>().set_size({10, 0.2f, 10});
    const jr::Ref<jr::SceneObject> ref(&board);
    s.frames(3);
    s.press(kFinger);
    ASSERT_TRUE(s.run_until([&] { return !ref; }, 300));
    // The state is still the climb, so the board was hit on the way up and not after a fall.
    EXPECT_EQ(s.states().back(), "Up");
    EXPECT_EQ(s.level_children("Ter").size(), 4u);
}

TEST(PlayerContactsInPlay, ACoinUnderTwoCollidersOfTheCharacterPaysOnce) {
    PlayerScene s;
    // The second collider is added and placed while the character is inactive, and comes into play
    // only once it is ready.
    s.player->set_active(false);
    jr::SceneObject& lf = s.scene.create("LF", s.player);
    lf.add<jr::SphereCollider>().set_radius(0.4f);
    lf.transform().set_local_position({0, 0.5f, 0});
    s.player->set_active(true);
    jr::SceneObject& coin = s.scene.create("Mani", s.level);
    // Only 0.2 from both the capsule's axis and the sphere's centre, the coin overlaps the two
    // colliders at once.
    coin.transform().set_position({0, 0.5f, 0.2f});
    auto& trigger = coin.add<jr::SphereCollider>();
    trigger.set_radius(0.3f);
    trigger.set_trigger(true);
    const jr::Ref<jr::SceneObject> ref(&coin);
    s.frames(2);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(s.score->_real, 1);
}

TEST(PlayerContactsInPlay, FallingOntoALadderStepSignalsTheLanding) {
    // The finish hand-over has stopped the character's sequences; it falls onto a tall step whose
    // origin lies 1 below its top.
    PlayerScene s(Options{.ground_top = std::nullopt, .start = {0, 6, 5}});
    jr::SceneObject& step = s.scene.create("Lest", s.level);
    step.transform().set_position({0, 1, 5});
    // A height of 2 around an origin at y 1 puts the top at 2, so the character standing there is
    // 1 above the origin, more than the 0.9 a landing needs.
    step.add<jr::BoxCollider>().set_size({4, 2, 4});
    s.scene.create("Light", &step).set_active(false);
    s.frame();
    s.gg->stop_all_sequences();
    // Some forward speed is given so that the landing has a horizontal velocity to remove.
    s.body->set_velocity({0, 0, 1});
    ASSERT_TRUE(s.run_until([&] { return s.all->_str_Input == "Lest"; }, 120));
    EXPECT_EQ(s.anim->current_state(), "Joyful Jump");
    EXPECT_TRUE(step.child(0)->active_self());
    EXPECT_NEAR(s.player->transform().position().z, 5 - 0.4f, 1e-3f);
    EXPECT_NEAR(s.body->velocity().z, 0, 1e-3f);
}

} // namespace
