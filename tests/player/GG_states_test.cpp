#include <gtest/gtest.h>

#include <cmath>

#include "player_scene.h"

namespace {

using player_test::expect_vec;
using player_test::kDt;
using player_test::kFinger;
using player_test::Options;
using player_test::PlayerScene;

TEST(PlayerStates, CreationRegistersAndStartsStanding) {
    PlayerScene s;
    // No frame has run yet, so the registration, the fuel and the gauge must already be in place
    // when the character is activated.
    EXPECT_EQ(GG::_.get(), s.gg);
    EXPECT_EQ(s.all->_GG.get(), s.gg);
    EXPECT_FLOAT_EQ(s.gg->_f_fuel, 0.5f);
    expect_vec(s.gauge->transform().local_scale(), {1, 0.5f, 1});
    EXPECT_FALSE(s.emitter->active_self());
    EXPECT_FALSE(s.del_plane->active_self());
    s.frames(3);
    // Three frames give a single line: a state is logged when it is entered, not in each frame it
    // lasts.
    EXPECT_EQ(s.states(), std::vector<std::string>{"Idle"});
    EXPECT_EQ(s.anim->current_state(), "Happy Idle");
    EXPECT_TRUE(s.anim->apply_root_motion);
}

TEST(PlayerStates, HeldFingerRunsThenFliesOnItsFuelThenFallsAndRunsAgain) {
    PlayerScene s;
    s.frames(5);
    s.press(kFinger);
    bool fuel_ok = true;
    bool gauge_ok = true;
    // The condition runs after each frame, so it also watches the fuel range and the gauge through
    // the whole flight. The second run line marks the landing.
    const bool landed = s.run_until([&] {
        fuel_ok = fuel_ok && s.gg->_f_fuel >= 0 && s.gg->_f_fuel <= 1;
        gauge_ok = gauge_ok && s.gauge->transform().local_scale() == jr::Vec3(1, s.gg->_f_fuel, 1);
        return s.log.count("stat Run") == 2;
    });
    ASSERT_TRUE(landed);
    EXPECT_EQ(s.states(), (std::vector<std::string>{"Idle", "Run", "Up", "Dw", "Run"}));
    EXPECT_TRUE(fuel_ok);
    EXPECT_TRUE(gauge_ok);
    // Standing is logged in the first frame and the press comes after the fifth, so a run starting
    // in the next frame lies exactly 5 later.
    EXPECT_EQ(s.log.frame_of("stat Run"), s.log.frame_of("stat Idle") + 5)
        << "the run starts in the frame of the press";
    // The flight burns from the frame after "stat Up" to the frame the tank is empty.
    const auto burnt = static_cast<float>(s.log.frame_of("stat Dw") - s.log.frame_of("stat Up")) * kDt;
    // The tank starts at 0.5 and burns 0.2 per second, which makes 2.5 s; one and a half frames
    // are allowed for the edges.
    EXPECT_NEAR(burnt, 2.5f, 1.5f * kDt);
    EXPECT_FLOAT_EQ(s.gg->_f_fuel, 0);
    EXPECT_FALSE(s.pack->active_self()) << "an empty rocket pack is hidden";
    EXPECT_FALSE(s.emitter->active_self());
    EXPECT_EQ(s.log.count("---- Ground"), 1);
    // The index counts from 0, so 1 picks the second run, the one begun by the landing.
    EXPECT_EQ(s.log.frame_of("---- Ground"), s.log.frame_of("stat Run", 1));
    EXPECT_FALSE(s.del_plane->active_self()) << "hidden again on landing";
    EXPECT_EQ(s.all->_str_Input, "Up") << "the finger is still down";
}

TEST(PlayerStates, CommandStringFollowsTheJoystickOfThePreviousFrame) {
    PlayerScene s;
    s.frames(3);
    s.press(kFinger);
    ASSERT_TRUE(s.run_until([&] { return s.log.count("stat Up") == 1; }));
    s.frames(10);
    // After ten frames most of the fuel is left, so the fall seen later must come from the release
    // and not from an empty tank.
    ASSERT_EQ(s.log.count("stat Dw"), 0);
    s.release(kFinger);
    const std::uint64_t n = s.scene.frame_count();
    EXPECT_EQ(s.all->_str_Input, "Up") << "frame N: the joystick has not seen the release yet";
    // The first frame after the release clears the string and the second acts on it, hence the
    // fall at n + 2.
    s.frame();
    EXPECT_EQ(s.all->_str_Input, "");
    EXPECT_EQ(s.log.count("stat Dw"), 0);
    s.frame();
    EXPECT_EQ(s.log.frame_of("stat Dw"), n + 2);
}

TEST(PlayerStates, ARunStopsHalfASecondAfterTheFingerLiftsOnlyAboveGroundLevel) {
    const struct {
        float ground;
        bool stops;
    } cases[] = {{0, false}, {0.5f, true}};
    for (auto c : cases) {
        PlayerScene s(Options{.ground_top = c.ground, .start = {0, c.ground, 0}});
        s.gg->_f_fuel = 0; // no flight: the finger only runs
        s.frames(3);
        s.press(kFinger);
        s.frames(5);
        s.release(kFinger);
        const std::uint64_t up = s.scene.frame_count();
        // 45 frames are 0.75 s, long enough for the half second to have passed if the run is going
        // to stop.
        s.frames(45);
        EXPECT_EQ(s.states().back(), c.stops ? "Idle" : "Run") << "ground at " << c.ground;
        if (c.stops) {
            // The release frame counts too: about 30 frames of finger up pass 0.5 s.
            const auto after = static_cast<float>(s.log.frame_of("stat Idle", 1) - up) * kDt;
            EXPECT_NEAR(after, 0.5f, 2.5f * kDt);
        }
    }
}

TEST(PlayerStates, DragsMoveTheCursorWithinTheTrackAndAnUpFingerStraightensTheCharacter) {
    PlayerScene s;
    // With an empty tank the held finger cannot start a flight, so the character stays on the
    // ground while it steers.
    s.gg->_f_fuel = 0;
    s.frames(3);
    s.press({100, 400});
    s.drag({200, 400}); // 100 / 540 of the width: 5 × that in units
    s.frame();
    EXPECT_NEAR(s.gg->_f_Curs, 5 * 100.0f / 540, 1e-4f);
    EXPECT_NEAR(s.curs->transform().position().z, s.player->transform().position().z + 2, 1e-4f);
    EXPECT_FLOAT_EQ(s.curs->transform().position().y, 0.5f) << "the cursor's height is left alone";
    s.drag({540, 400});
    s.frames(2);
    // The drag amounts to 440 / 540 × 5, about 4.1, and is held at the track limit of 2.3. Going
    // back the full width takes off 5, which is stopped at -2.3.
    EXPECT_FLOAT_EQ(s.gg->_f_Curs, 2.3f);
    EXPECT_GT(s.player->transform().forward().x, 0.3f) << "turned toward the cursor on the right";
    s.drag({0, 400});
    s.frames(6);
    EXPECT_FLOAT_EQ(s.gg->_f_Curs, -2.3f);
    EXPECT_LT(s.player->transform().forward().x, -0.3f) << "turned toward the cursor on the left";
    s.release({0, 400});
    s.frames(10);
    // Once the finger is up, the cursor takes the character's own x. The direction to it is then
    // straight ahead, and the turn levels out over the ten frames.
    EXPECT_FLOAT_EQ(s.gg->_f_Curs, s.player->transform().position().x);
    EXPECT_LT(jr::angle_between(s.player->transform().forward(), jr::kForward), 0.5f);
}

TEST(PlayerStates, EachPhysicsStepPushesSidewaysOutsideADeadBand) {
    const struct {
        // The push depends only on the side: beyond 0.2 the speed is 4 whether the cursor is just
        // past the edge or 3 away.
        float dx, vx;
    } cases[] = {{0.19f, 0}, {-0.19f, 0}, {0.2001f, 4}, {-0.2001f, -4}, {3, 4}}; // 0.2001: just past the edge
    for (auto c : cases) {
        // In the air with the movement sequences stopped, nothing but the push sets the x velocity.
        PlayerScene s(Options{.ground_top = std::nullopt, .start = {0, 50, 0}});
        s.frame();
        s.gg->stop_all_sequences();
        s.scene.time().set_step_length(kDt); // one step, read before the push has moved it closer
        s.curs->transform().set_position({s.player->transform().position().x + c.dx, 0, 2});
        s.frame();
        EXPECT_NEAR(s.body->velocity().x, c.vx, 1e-4f) << "dx " << c.dx;
    }
}

TEST(PlayerStates, OnlyAFallLongerThanAQuarterSecondShowsTheDelPlane) {
    const struct {
        float height;
        bool shown;
    } cases[] = {{0.3f, false}, {3, true}};
    for (auto c : cases) {
        PlayerScene s(Options{.start = {0, c.height, 0}});
        bool shown = false;
        ASSERT_TRUE(s.run_until([&] {
            // The plane is hidden again on landing, so it has to be looked for in each frame of
            // the fall.
            shown = shown || s.del_plane->active_self();
            return s.log.count("stat Run") == 1;
        }));
        EXPECT_EQ(shown, c.shown) << "from " << c.height;
        // Even without a finger the landing leads into a run and not back to standing.
        EXPECT_EQ(s.states(), (std::vector<std::string>{"Idle", "Dw", "Run"}));
        EXPECT_FALSE(s.del_plane->active_self());
    }
}

TEST(PlayerStates, TriggerVolumesAreNotGroundTheCharacterFallsThroughThemToTheSolid) {
    // What levels hold in the air or around the runner: a pick-up, a clean-up slab that reaches up
    // to 6, a picking surface. None is anything to stand on.
    const struct {
        const char* name;
        jr::Vec3 at, size;
    } cases[] = {
        {"Mani", {0, 2.6f, 0}, {0.8f, 0.8f, 0.8f}},
        {"Slab2", {0, 3, 0}, {0.9f, 6, 20}},
        {"Ray", {0, 2.9f, 0}, {4, 0.02f, 20}},
    };
    for (const auto& c : cases) {
        PlayerScene s(Options{.start = {0, 3, 0}});
        s.add_collider(c.name, c.at, c.size, /*trigger=*/true);
        ASSERT_TRUE(s.run_until([&] { return s.log.count("stat Run") == 1; }, 300)) << c.name;
        EXPECT_EQ(s.states(), (std::vector<std::string>{"Idle", "Dw", "Run"})) << c.name;
        EXPECT_EQ(s.log.count("---- " + std::string(c.name)), 0) << c.name;
        EXPECT_EQ(s.log.count("---- Ground"), 1) << c.name;
        EXPECT_LT(s.player->transform().position().y, 0.1f) << c.name << ": landed on the ground";
    }
}

} // namespace
