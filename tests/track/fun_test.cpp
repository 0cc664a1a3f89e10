#include <gtest/gtest.h>

#include <cmath>

#include "pushables_scene.h"
#include "support/game_fixture.h"
#include "track/Fun.h"
#include "track/Fun_Dest.h"
#include "track/Fun_Null.h"

namespace {

using push_test::kFinish;
using push_test::PushScene;

// Only sideways movement and turning are locked, so velocity along y and z still counts while the
// ball is held.
constexpr jr::Body::Constraints kHeld = jr::Body::kFreezePositionX | jr::Body::kFreezeRotation;
// Differs from both 1 and 1.5, the scales Fun sets, so an untouched ball can be told from a
// touched one.
constexpr float kAuthoredScale = 0.7f;

struct Ball {
    jr::SceneObject* obj;
    jr::Body* body;
    jr::BoxCollider* collider;
    Fun* fun;
};

/// A loose body held by its authored locks, floating at z = 20.
Ball make_ball(PushScene& s) {
    jr::SceneObject& o = s.scene.create("Ball", s.level);
    o.transform().set_position({0.5f, 0.5f, 20});
    o.transform().set_local_scale({kAuthoredScale, kAuthoredScale, kAuthoredScale});
    auto& body = o.add<jr::Body>();
    body.set_constraints(kHeld);
    auto& collider = o.add<jr::BoxCollider>();
    collider.set_size({0.5f, 0.5f, 0.5f});
    return {&o, &body, &collider, &o.add<Fun>()};
}

// The ball and the three parts of the player character it reacts to, far from it. Handlers are fed
// by hand, so each case controls where the character is and how it moves.
class FunTest : public ::testing::Test {
  protected:
    FunTest() {
        // At z = -20 the volumes are 40 units from the ball, so the physics raises no events of
        // its own beside those fed by hand.
        front = &s.volume("GG_Trig *", {0, 0, -20});
        back = &s.volume("GG_Trig_Back", {0, 0, -20});
        kicker = &s.volume("LF", {0, 0, -20}, {1, 1, 1}, false);
        s.place_player(19);
    }

    float scale() const { return fun->transform().local_scale().x; }

    PushScene s;
    // Members are initialised in the order they are declared: the scene must come before the ball,
    // and the ball before the pointers taken from it.
    Ball ball = make_ball(s);
    jr::Body* body = ball.body;
    Fun* fun = ball.fun;
    jr::BoxCollider* front = nullptr;
    jr::BoxCollider* back = nullptr;
    jr::BoxCollider* kicker = nullptr;
};

TEST(FunFirstTouch, FrontTriggerAtOrShortOfTheFinishPaysFreesAndBuzzes) {
    const struct {
        const char* what;
        float player_z;
        const char* trigger;
        bool reacts;
    } cases[] = {
        {"front trigger short of the finish", kFinish - 1, "GG_Trig *", true},
        {"front trigger right at the finish", kFinish, "GG_Trig *", true},
        {"front trigger past the finish", kFinish + 0.01f, "GG_Trig *", false},
        {"back trigger", kFinish - 1, "GG_Trig_Back", false},
        {"a name without the blank and asterisk", kFinish - 1, "GG_Trig", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, since only a first touch pays and the score would carry
        // over.
        PushScene s;
        Ball b = make_ball(s);
        s.place_player(c.player_z);

        b.fun->on_trigger_enter(s.volume(c.trigger, {0, 0, 0}));

        EXPECT_EQ(s.score->_real, c.reacts ? 1 : 0);
        EXPECT_EQ(b.body->constraints(), c.reacts ? jr::Body::kFreezeNone : kHeld);
        EXPECT_EQ(s.buzzes(), c.reacts ? std::vector<std::int64_t>{25} : std::vector<std::int64_t>{});
        EXPECT_FLOAT_EQ(b.obj->transform().local_scale().x, c.reacts ? 1.0f : kAuthoredScale);
        // Paid where the body is.
        EXPECT_EQ(s.popups(), (c.reacts ? std::vector<jr::Vec3>{{0.5f, 0.5f, 20}} : std::vector<jr::Vec3>{}));
    }
}

TEST_F(FunTest, LaterTouchesBuzzAndShrinkButPayNothing) {
    fun->on_trigger_enter(*front);
    fun->on_trigger_exit(*front);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    body->set_constraints(kHeld); // nothing frees it a second time
    fun->on_trigger_enter(*front);

    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_EQ(s.score->_real, 1);
    EXPECT_EQ(body->constraints(), kHeld);
    EXPECT_EQ(s.buzzes(), (std::vector<std::int64_t>{25, 25}));
}

TEST_F(FunTest, LeavingTheFrontTriggerSwellsEvenPastTheFinish) {
    s.place_player(kFinish + 5);
    // Past the finish the enter is ignored, so the scale stays 0.7; the exit has no such check and
    // sets 1.5.
    fun->on_trigger_enter(*front);
    EXPECT_FLOAT_EQ(scale(), kAuthoredScale);
    fun->on_trigger_exit(*back);
    EXPECT_FLOAT_EQ(scale(), kAuthoredScale);
    fun->on_trigger_exit(*front);
    EXPECT_EQ(fun->transform().local_scale(), jr::Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(s.score->_real, 0);
}

TEST_F(FunTest, BackTriggerPushesForwardByATenthOfTheCharactersForwardSpeed) {
    const struct {
        const char* what;
        jr::Vec3 player_velocity;
        float push;
    } cases[] = {
        {"running forward", {3, -2, 8}, 0.8f},
        {"moving backwards", {0, 0, -8}, 0.8f},
        {"standing", {4, 0, 0}, 0},
    };
    body->set_constraints(jr::Body::kFreezeNone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ball starts each case at z speed 3, so a push that replaced the velocity would not
        // pass: a tenth of 8 added gives 3.8. For -8 the result is the same, as the size of the
        // speed counts and not its sign.
        body->set_velocity({1, 2, 3});
        s.player_body->set_velocity(c.player_velocity);
        fun->on_trigger_stay(*back);
        const jr::Vec3 v = body->velocity();
        EXPECT_FLOAT_EQ(v.x, 1);
        EXPECT_FLOAT_EQ(v.y, 2);
        EXPECT_FLOAT_EQ(v.z, 3 + c.push);
    }
    body->set_velocity({1, 2, 3});
    s.player_body->set_velocity({0, 0, 8});
    fun->on_trigger_stay(*front);
    EXPECT_FLOAT_EQ(body->velocity().z, 3) << "only the back trigger pushes";
}

TEST_F(FunTest, StruckByTheKickerItHopsFiveUpWhateverItsMass) {
    body->set_constraints(jr::Body::kFreezeNone);
    // An impulse of 5 would change the speed by 25 at mass 0.2 and by 0.625 at mass 8; the hop
    // must add 5 to y at each mass, so -1 becomes 4.
    for (float mass : {0.2f, 1.0f, 8.0f}) {
        SCOPED_TRACE(mass);
        body->set_mass(mass);
        body->set_velocity({0, -1, 2});
        fun->on_contact_begin(PushScene::contact(*ball.collider, *kicker));
        EXPECT_EQ(body->velocity(), jr::Vec3(0, 4, 2));
    }
    jr::BoxCollider& wall = s.volume("GG", {0, 0, -20}, {1, 1, 1}, false);
    fun->on_contact_begin(PushScene::contact(*ball.collider, wall));
    EXPECT_EQ(body->velocity(), jr::Vec3(0, 4, 2)) << "only the collider named LF kicks";
}

TEST_F(FunTest, EveryPhysicsStepKeeps99PercentOfTheVelocityEvenWhileHeld) {
    body->set_velocity({0, 0.5f, 4});
    s.frames(10);
    const float keep = std::pow(0.99f, 10.0f);
    EXPECT_EQ(body->constraints(), kHeld);
    EXPECT_NEAR(body->velocity().y, 0.5f * keep, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 4 * keep, 1e-4f);
}

// The real physics: the character's front trigger sweeps over the ball.
TEST(FunPhysics, FrontTriggerSweepingOverTheBallFreesItAndLeavesItSwollen) {
    PushScene s;
    s.place_player(10);
    Ball ball = make_ball(s);
    ball.body->set_use_gravity(false);
    jr::BoxCollider& front = s.volume("GG_Trig *", {0.5f, 0.5f, 17}, {0.9f, 1.4f, 0.5f});
    bool touched = false;
    for (int i = 0; i < 30; ++i) {
        front.transform().set_position(front.transform().position() + jr::Vec3{0, 0, 0.2f});
        s.frames(1);
        touched = touched || ball.obj->transform().local_scale().x == 1;
    }
    EXPECT_TRUE(touched);
    EXPECT_FLOAT_EQ(ball.obj->transform().local_scale().x, 1.5f);
    EXPECT_EQ(ball.body->constraints(), jr::Body::kFreezeNone);
    EXPECT_EQ(s.score->_real, 1);
    EXPECT_EQ(s.buzzes(), std::vector<std::int64_t>{25}) << "one sweep, one touch";
}

TEST(FunMarkers, NameTheirObjectsAtCreation) {
    PushScene s;
    jr::SceneObject& a = s.scene.create("Marker A", s.level);
    // Switched off before the marker is added and on again before the name is read, so the check
    // holds whether naming happens on adding or on activation.
    a.set_active(false);
    a.add<Fun_Dest>();
    jr::SceneObject& b = s.scene.create("Marker B", s.level);
    b.set_active(false);
    b.add<Fun_Null>();
    a.set_active(true);
    b.set_active(true);
    EXPECT_EQ(a.name, "Fun_Dest");
    EXPECT_EQ(b.name, "Fun_Null");
}

} // namespace

namespace {

// The real level: a runner that meets a loose ball in its lane and shoves it along.
TEST(FunInPlay, ARunnerPushingABallShrinksAndSwellsItOncePerTouch) {
    game_test::GameFixture game(R"({"int": {"_lvl_N": 4, "_lvl_Real": 4}})"); // a ball at z = 14, lane 0
    jr::SceneObject& ball = game.find("LEVEL 4/Level 5/FunBall");
    game.tap(270, 240); // the runner sets off in the middle of the track, straight at the ball
    std::vector<float> sizes{ball.transform().local_scale().x};
    ASSERT_TRUE(game.run_until(
        [&] {
            const float size = ball.transform().local_scale().x;
            if (size != sizes.back()) sizes.push_back(size);
            return !game.gg() || game.gg()->transform().position().z > 30;
        },
        900));
    ASSERT_GE(sizes.size(), 3u) << "the runner reached the ball and left it";
    EXPECT_EQ(sizes.back(), 1.5f);
    // A touch shrinks it to 1 and buzzes, its end swells it to 1.5. The runner meets the ball once,
    // perhaps twice after a hop: not a flutter of sizes, each with its buzz.
    EXPECT_LE(sizes.size() - 1, 4u) << "sizes changed " << sizes.size() - 1 << " times";
}

} // namespace
