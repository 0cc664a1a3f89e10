// The finale on the real game scene: hand-over, settle, launch power, rocket, landing and tally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/fx_Trn_Loop.h"
#include "game/ALL.h"
#include "game/FINISH.h"
#include "game/SCORE.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/services/haptics.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "support/game_fixture.h"
#include "track/SUNDUK.h"

namespace {

using game_test::GameFixture;

// The path must name an object that carries a label, because the result of get is dereferenced at
// once.
std::string text(GameFixture& game, const char* path) {
    return game.find(path).get<jr::Label>()->text();
}

// "+12", as the result panel writes a gain.
std::string plus(float v) {
    // The sign is put on whatever the value, so a gain of 0 gets one too, as in the rows without
    // points.
    std::string s = "+";
    s += jr::num(v);
    return s;
}

// The panel object can be found while it is hidden, so its own active flag is what tells the two
// states apart.
bool result_shown(GameFixture& game) {
    return game.find("Canvas/Result").active_self();
}

// Every row plays a new game to the landing wait, sets the inputs of the tally by hand, lands at
// the given height and compares the score, the labels, the stored value and the log line.
TEST(FlowFinale, TallyOnALandedFinish) {
    // n bodies pushed, D points gained in the level, landing height h.
    const struct {
        // n becomes the length of the player's _list_Fun, from which the tally takes its
        // multiplier m.
        int n;
        float points, height;
        // Both are worked out by hand. For n = 9 and 5 points, m = 1.8 pays 9 more, and height 10
        // pays half of itself, 5, so the gain is 19 and the score ends at 119.
        float multiplied, height_bonus;
        bool chest;
    } cases[] = {
        {0, 40, 10, 40, 5, false},   // m = 1.0: the multiplier pays the points again
        {3, 3, 10, 5, 5, false},     // m = 1.5: 4.5003 rounds up, where 4.5 would go to 4
        {9, 5, 10, 9, 5, false},     // m = 1.8
        {14, 10, 10, 20, 5, false},  // m = 2.0
        {15, 10, 10, 25, 5, false},  // m = 2.5, a jump past 2.0
        {0, 0, 49.9f, 0, 25, false}, // 24.95 rounds to 25; not above 49.9
        {0, 0, 49, 0, 24, false},    // 24.5 goes to the even 24
        {0, 0, 47, 0, 24, false},    // 23.5 goes to the even 24
        {0, 2, 50, 2, 100, true},    // above 49.9: the fixed bonus and the chest
    };
    for (auto c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n) + ", points " + std::to_string(c.points) + ", height " +
                     std::to_string(c.height));
        // A stored score of 100 keeps the start value apart from the gain: _start has to stay at
        // 100 while _real grows.
        GameFixture game(R"({"float": {"_real_Score": 100}})");
        game.close_help();
        ASSERT_TRUE(game.reach_landing_wait());
        SCORE& score = game.score();
        // The entries are all zero, so it is their number that the rows vary.
        game.gg()->_list_Fun.assign(static_cast<std::size_t>(c.n), 0.0f);
        // The points of a level are the distance from _start to _real. Setting _real after the
        // run-up overwrites whatever was picked up on the way.
        score._real = score._start + c.points;
        // Emptied right before the landing, so that the first request found below is one the
        // landing made.
        game.haptics().clear_requests();

        game.land(c.height);
        if (c.chest) {
            EXPECT_TRUE(SUNDUK::_->_b_open);
            EXPECT_EQ(game.haptics().requests().front(),
                      (jr::HapticRequest{jr::HapticRequest::Kind::Once, 700, {}, -1}));
            // The panel has to stay hidden for these 100 frames and appear within the 20 that
            // follow, which bounds the pause from both sides.
            game.frame(100);
            EXPECT_FALSE(result_shown(game)) << "the chest's pause";
            EXPECT_TRUE(game.run_until([&] { return result_shown(game); }, 20));
        } else {
            EXPECT_FALSE(SUNDUK::_->_b_open);
            EXPECT_TRUE(result_shown(game)) << "the tally comes in the landing frame";
        }
        // For the chest row this is 2 + 2 + 100 = 104, so the score ends at 204.
        const float gain = c.points + c.multiplied + c.height_bonus;
        EXPECT_EQ(score._start, 100);
        // Exact comparison works here because all the sums are whole numbers, which a float of
        // this size holds without error.
        EXPECT_EQ(score._real, 100 + gain);
        EXPECT_EQ(text(game, "Canvas/Result/Points"), jr::num(c.points));
        EXPECT_EQ(text(game, "Canvas/Result/Multiplied"), plus(c.multiplied));
        EXPECT_EQ(text(game, "Canvas/Result/Bonus"), plus(gain));
        // The two partial labels are filled in but stay hidden. Bonus is the one on show, and it
        // carries the whole gain, not just the height bonus.
        EXPECT_FALSE(game.find("Canvas/Result/Points").active_self());
        EXPECT_FALSE(game.find("Canvas/Result/Multiplied").active_self());
        EXPECT_TRUE(game.find("Canvas/Result/Bonus").active_self());
        EXPECT_EQ(game.prefs().get_float("_real_Score"), 100 + gain);
        // The two spaces after score_level belong to the text, and the line must match as a whole.
        const std::string line = "score_level  100 " + jr::num(100 + gain) + " = " + jr::num(gain);
        EXPECT_NE(std::find(game.lines().begin(), game.lines().end(), line), game.lines().end()) << line;
    }
}

TEST(FlowFinale, WinStoresReportsAndContinuesAfterARelaunch) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    EXPECT_EQ(game.scene().time().step_length(), 0.01f) << "as set at creation";
    game.score()._real = game.score()._start + 12;
    const std::size_t writes = game.prefs_writes().size();
    const std::size_t from = game.lines().size();

    game.land(10);
    const std::vector<std::string> want = {
        "input Lest",
        "score_level  0 29 = 29", // 12 points, 12 more from the multiplier, 5 for the height
        "Finish!",
        R"(json Complete{"level_number":1,"level_name":"1_level","level_count":1,"level_diff":"normal",)"
        R"("level_loop":1,"level_random":0,"level_type":"normal","game_mode":"classic","result":"win",)"
        R"("time":0,"progress":100})",
    };
    EXPECT_EQ(game.lines_from(from), want);
    EXPECT_EQ(game.all()._str_Input, "");
    // The tally's four keys reach the disk in one write: no kill can keep the level and lose its points.
    EXPECT_EQ(game.prefs_changes(writes),
              (std::vector<std::string>{"_lvl_Color=0,_lvl_N=1,_lvl_Real=0,_real_Score=29"}));
    EXPECT_EQ(text(game, "Canvas/Result/LevelText"), "Level 1");
    EXPECT_EQ(game.scene().time().time_scale(), 1);
    EXPECT_EQ(game.scene().time().step_length(), 0.02f);

    // The result panel holds the next level back until it is closed.
    game.frame(60);
    EXPECT_EQ(game.lines().size(), from + want.size());
    game.tap_on("Canvas/Result/Next");
    ASSERT_TRUE(game.next_level());
    EXPECT_EQ(game.lines_from(from + want.size()).front(), "n: 1 real: 1 color: 1");
    EXPECT_EQ(game.score()._start, 29);
    EXPECT_EQ(text(game, "Canvas/Progress/A/Text"), "2");

    game.relaunch();
    EXPECT_EQ(game.all()._lvl_N, 1);
    EXPECT_EQ(game.all()._lvl_Real, 1);
    EXPECT_EQ(game.all()._cur_LEVEL->name, "LEVEL 1");
    EXPECT_EQ(game.score()._real, 29);
    EXPECT_TRUE(game.find("Canvas/Help").active_self());
}

TEST(FlowFinale, OnlyLestEndsTheLandingWait) {
    GameFixture game;
    game.close_help();
    ASSERT_TRUE(game.reach_landing_wait());
    GG& player = *game.gg();
    player._Rig->set_kinematic(true); // hovering, so that no step is met on the way down
    // Near misses of the expected word: empty, another word, wrong case and a trailing space. The
    // comparison has to be exact.
    for (const char* other : {"", "Up", "lest", "Lest "}) {
        game.all().fn_Input(other);
        game.frame(3);
        EXPECT_FALSE(result_shown(game)) << '"' << other << '"';
        EXPECT_EQ(game.all()._str_Input, other);
    }
    game.all().fn_Input("Lest");
    game.frame();
    EXPECT_TRUE(result_shown(game));
}

// The expected throw is computed from the trampoline's tilt at the moment of release and then
// compared with the position and velocity of the player once its body is let go.
TEST(FlowFinale, ReleaseFreezesTheTrampolineAndItsTiltSetsTheThrow) {
    // As it rocks, and held tilted past 100 degrees, where the power turns negative.
    for (const float tilt : {-1.0f, 120.0f}) {
        SCOPED_TRACE(tilt);
        GameFixture game;
        game.close_help();
        GG& player = *game.gg();
        // An empty tank keeps the rocket out of the velocities checked below.
        player._f_fuel = 0;
        const float finish = game.all()._f_Finish;
        // Just past the finish line, and off the middle so that the pull toward x = 0 can be
        // measured.
        player.transform().set_position({0.8f, 0, finish + 0.05f});
        jr::SceneObject& tramp = *FINISH::_->object().child(0);
        if (tilt >= 0) {
            // The rocking has to be off first, or it would turn the trampoline away from the angle
            // set next.
            tramp.get<fx_Trn_Loop>()->_b_ang = false;
            tramp.transform().set_euler({tilt, 0, 0});
        }
        bool launched = false;
        // The launch may need more than one tap, so up to 60 are tried until the jump animation
        // begins.
        for (int i = 0; i < 60 && !launched; ++i) {
            game.tap(270, 300);
            launched = player._Anim->current_state() == "Jump";
        }
        ASSERT_TRUE(launched);
        EXPECT_EQ(tramp.get<fx_Trn_Loop>()->_speed, 0);
        const jr::Vec3 up = tramp.transform().up();
        // Upright gives 100 * 0.09 = 9. At 120 degrees it is -20 * 0.09 = -1.8, which moves the
        // player back from the finish line and lowers the upward speed to 7 - 1.98 = 5.02.
        const float power = (100 - jr::angle_between(jr::kUp, up)) * 0.09f;
        if (tilt >= 0) {
            EXPECT_NEAR(power, -1.8f, 1e-3f);
        }

        // The body stays kinematic until the throw, so its velocity means nothing before this wait
        // ends.
        ASSERT_TRUE(game.run_until([&] { return !player._Rig->is_kinematic(); }, 120));
        EXPECT_EQ(tramp.transform().up(), up) << "still frozen";
        EXPECT_NEAR(player.transform().position().z, finish + power, 1e-4f);
        EXPECT_LT(std::abs(player.transform().position().x), 0.8f) << "drawn toward the middle";
        const jr::Vec3 v = player._Rig->velocity();
        EXPECT_NEAR(v.x, 0, 1e-4f);
        EXPECT_NEAR(v.y, 7 + 1.1f * power, 1e-3f);
        EXPECT_NEAR(v.z, 7, 1e-4f);
        EXPECT_FALSE(player._Anim->apply_root_motion);
    }
}

TEST(FlowFinale, SettlesTurningOnlyAboutTheVertical) {
    GameFixture game;
    game.close_help();
    GG& player = *game.gg();
    // Three units up and to one side, which leaves a fall long enough to watch the rotation frame
    // by frame.
    player.transform().set_position({1.2f, 3, game.all()._f_Finish + 0.05f});
    player.transform().set_euler({20, 90, 10});
    game.frame();
    int falling = 0;
    while (player.transform().position().y > 0.1f && falling < 120) {
        const jr::Vec3 e = player.transform().euler();
        // An angle just below 360 is as close to upright as one just above 0: 359.9995 counts as a
        // tilt of 0.0005.
        EXPECT_NEAR(std::min(e.x, 360 - e.x), 0, 1e-3f);
        EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 1e-3f);
        EXPECT_FALSE(player._Rig->is_kinematic());
        ++falling;
        game.frame();
    }
    // Guards the loop above: if the player were down almost at once, its checks would have shown
    // nothing.
    EXPECT_GT(falling, 5);
    game.frame();
    EXPECT_TRUE(player._Rig->is_kinematic());
    EXPECT_EQ(player._trn_Curs->transform().position().x, 0);
}

TEST(FlowFinale, RocketBurnsTheFuelOneStepAtATime) {
    GameFixture game;
    game.close_help();
    // A quarter of a tank, which sets the burn time expected at the end.
    ASSERT_TRUE(game.launch_from_finish(0.25f));
    GG& player = *game.gg();
    jr::SceneObject& flame = *player._trn_Roket_Emitor;
    ASSERT_TRUE(game.run_until([&] { return flame.active_self(); }, 200));
    const double lit = game.scene().time().time();
    float fuel = player._f_fuel;
    while (flame.active_self()) {
        // The velocity is the same in every frame of the burn, so gravity leaves no trace in it.
        EXPECT_EQ(player._Rig->velocity(), jr::Vec3(0, 23, 23));
        EXPECT_EQ(player._trn_Fuel->transform().local_scale(), jr::Vec3(1, player._f_fuel, 1));
        // The small allowance accepts a frame in which the fuel did not change, but not one in
        // which it grew.
        EXPECT_LT(player._f_fuel, fuel + 1e-6f);
        fuel = player._f_fuel;
        game.frame();
        // Ends the loop if the flame stays lit, about four times longer than the fuel should last.
        ASSERT_LT(game.scene().time().time() - lit, 1.0) << "the rocket never went out";
    }
    // A quarter of a tank lasts a quarter of a second at one step length of fuel per physics step.
    EXPECT_NEAR(game.scene().time().time() - lit, 0.25, 2.5 / 60);
    EXPECT_LE(player._f_fuel, 0);
    // The last step may take the fuel below zero, by at most one step of 0.01.
    EXPECT_GT(player._f_fuel, -0.0101f);
    EXPECT_FALSE(result_shown(game));
}

TEST(FlowFinale, BotPlaysTheFirstLevelThrough) {
    GameFixture game;
    game.use_bot();
    jr::SceneObject& result = game.find("Canvas/Result");
    ASSERT_TRUE(game.run_until([&] { return result.active_self(); }, 4000));
    const SCORE& score = game.score();
    const GG& player = *game.gg();
    const float gain = score._real - score._start;
    // The points are read back from the hidden label, as what the bot collects is not fixed here.
    const float points = std::stof(text(game, "Canvas/Result/Points"));
    const float height = player.transform().position().y;
    // nearbyint sends halves to the even number by default, so 24.5 gives 24, in line with the
    // table of the tally test.
    const float height_bonus = height > 49.9f ? 100 : std::nearbyint(height * 0.5f);
    EXPECT_GT(points, 0) << "the bot picks things up on the way";
    EXPECT_EQ(text(game, "Canvas/Result/Multiplied"), plus(points)) << "nothing pushed: m = 1";
    // With m = 1 the points are paid twice: 10 points and a height bonus of 5 make 25.
    EXPECT_EQ(gain, 2 * points + height_bonus);
    EXPECT_EQ(text(game, "Canvas/Result/Bonus"), plus(gain));
    EXPECT_EQ(game.prefs().get_int("_lvl_N"), 1);
    EXPECT_EQ(game.prefs().get_float("_real_Score"), score._real);

    // The bot closes the panel, and the second level follows.
    ASSERT_TRUE(game.next_level(200));
    // Level names count from zero, so the second level is "LEVEL 1".
    EXPECT_EQ(game.all()._cur_LEVEL->name, "LEVEL 1");
}

} // namespace

namespace {

TEST(FlowFinale, ATapCueShowsWhileTheTrampolineWaitsForTheReleaseOnly) {
    // How the wait ends: the throw, a defeat, or a fresh start.
    const struct {
        const char* how;
        std::function<void(game_test::GameFixture&)> end;
    } cases[] = {
        {"thrown by a tap on the cue itself",
         [](game_test::GameFixture& g) {
             const jr::Vec2 at = g.point_on("Canvas/Tap");
             g.tap(at.x, at.y);
             g.frame();
             EXPECT_EQ(g.gg()->_Anim->current_state(), "Jump");
         }},
        {"defeat", [](game_test::GameFixture& g) { ASSERT_TRUE(g.hit_hazard()); }},
        {"start over", [](game_test::GameFixture& g) { g.all().fn_Reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        game_test::GameFixture game;
        game.close_help();
        jr::SceneObject& cue = game.find("Canvas/Tap");
        GG& player = *game.gg();
        const jr::Vec3 p = player.transform().position();
        player.transform().set_position({p.x, 0, game.all()._f_Finish + 0.05f});
        bool early = false;
        ASSERT_TRUE(game.run_until(
            [&] {
                // Kinematic once settled; the cue waits for the camera's glide after that.
                early = early || (cue.active_self() && !player._Rig->is_kinematic());
                return cue.active_self();
            },
            120))
            << "a finger already up waits with nothing on the screen";
        EXPECT_FALSE(early);
        game.frame(120);
        EXPECT_TRUE(cue.active_self()) << "shown for as long as the wait lasts";
        c.end(game);
        game.frame(2);
        EXPECT_FALSE(cue.active_self());
    }
}

} // namespace
