#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "physics_fixture.h"

namespace jr::test {
namespace {

using Reports = PhysicsTest;

TEST_F(Reports, ContactBeginsOncePerNewPairAndStaysWhileTouching) {
    SceneObject& g = ground();
    SceneObject& b = ball("Ball", {0, 2, 0});
    auto& on_ball = b.add<ReportRecorder>();
    auto& on_ground = g.add<ReportRecorder>();
    // The ball falls 1.5 units in about 33 steps, which leaves well over 60 steps of contact.
    step(120);
    ASSERT_EQ(on_ball.count("begin Ground"), 1);
    EXPECT_EQ(on_ground.count("begin Ball"), 1) << "both sides are told";
    const int stays = on_ball.count("stay Ground");
    EXPECT_GT(stays, 60);
    // Equal counts mean that no step told one side and left out the other.
    EXPECT_EQ(on_ground.count("stay Ball"), stays);
    EXPECT_EQ(on_ball.events.front(), "begin Ground") << "stay only after begin";
    EXPECT_NEAR(on_ball.last_normal.y, 1, 1e-3f) << "from the ground toward the ball";
    EXPECT_NEAR(on_ground.last_normal.y, -1, 1e-3f);
    EXPECT_GE(on_ball.last_point_count, 1);
    EXPECT_EQ(on_ball.last_self, "Ball");

    // Lifted clear, no stays; landing again is a new pair.
    b.transform().set_position({0, 3, 0});
    step();
    // Taken after the lifting step, so the comparison covers the ten steps in which the ball is
    // clearly in the air.
    const int before = on_ball.count("stay Ground");
    step(10);
    EXPECT_EQ(on_ball.count("stay Ground"), before);
    step(120);
    EXPECT_EQ(on_ball.count("begin Ground"), 2);
}

TEST_F(Reports, TheImpactVelocityIsTheOtherSidesMinusOwn) {
    SceneObject& g = ground();
    SceneObject& b = ball("Ball", {0, 0.55f, 0});
    // The gap is 0.05 and one step covers about 0.067, so the hit comes at once and gravity adds
    // little. For the ball the value is 0 - (-4) = 4, for the ground -4 - 0 = -4.
    b.get<Body>()->set_velocity({0, -4, 0});
    auto& on_ball = b.add<ReportRecorder>();
    auto& on_ground = g.add<ReportRecorder>();
    step(3);
    ASSERT_EQ(on_ball.count("begin Ground"), 1);
    // Measured as the step began, before the hit stopped the ball.
    EXPECT_GT(on_ball.begin_relative_velocity.y, 3.9f);
    EXPECT_LT(on_ground.begin_relative_velocity.y, -3.9f);
}

TEST_F(Reports, TriggerEnterStayExitAreToldToBothSides) {
    SceneObject& gate = box("Gate", {0, 0, 0}, {1, 1, 1});
    gate.get<BoxCollider>()->set_trigger(true);
    auto& on_gate = gate.add<ReportRecorder>();
    SceneObject& b = ball("Ball", {-2, 0, 0}, 0.25f);
    b.get<Body>()->set_use_gravity(false);
    b.get<Body>()->set_velocity({3, 0, 0});
    auto& on_ball = b.add<ReportRecorder>();
    // At 0.05 units per step the ball goes from x = -2 to about 4, right through the gate and out
    // again.
    step(120);
    EXPECT_EQ(on_gate.count("enter Ball"), 1);
    EXPECT_EQ(on_gate.count("exit Ball"), 1);
    EXPECT_EQ(on_ball.count("enter Gate"), 1);
    EXPECT_EQ(on_ball.count("exit Gate"), 1);
    // 1.5 units of overlap at 3 u/s: about 30 steps inside, the first of them the enter.
    EXPECT_NEAR(on_gate.count("tstay Ball"), 29, 2);
    EXPECT_EQ(on_ball.count("tstay Gate"), on_gate.count("tstay Ball"));
    EXPECT_EQ(on_gate.events.front(), "enter Ball");
    EXPECT_EQ(on_gate.events.back(), "exit Ball");
    EXPECT_NEAR(b.get<Body>()->velocity().x, 3, 1e-5f) << "a trigger does not push";
}

TEST_F(Reports, ATriggerOnAChildColliderReportsToTheBodysObjectToo) {
    // The player shape: a body with a solid collider and a child trigger volume in front of it.
    SceneObject& player = ball("Player", {0, 5, 0});
    player.get<Body>()->set_use_gravity(false);
    // This volume spans z 0.75 to 1.25 and the board starts at z = 1.1, so they overlap while the
    // player's ball ends at z = 0.5.
    SceneObject& front = box("Front", {0, 5, 1}, {0.5f, 0.5f, 0.5f}, &player);
    front.get<BoxCollider>()->set_trigger(true);
    auto& on_player = player.add<ReportRecorder>();
    auto& on_front = front.add<ReportRecorder>();
    // A static board, touched only by the trigger.
    SceneObject& board = box("Board", {0, 5, 1.6f}, {1, 0.2f, 1});
    auto& on_board = board.add<ReportRecorder>();
    step(3);
    EXPECT_EQ(on_player.count("enter Board"), 1);
    EXPECT_EQ(on_front.count("enter Board"), 1);
    EXPECT_EQ(on_board.count("enter Front"), 1) << "the board hears of the trigger collider itself";
    EXPECT_EQ(on_player.count("enter Front"), 0) << "a body's parts never report each other";
    // Compared exactly, since a trigger overlap must not move the body in the least.
    EXPECT_EQ(player.transform().position(), Vec3(0, 5, 0));
}

TEST_F(Reports, AContactOnACompoundReportsTheChildColliderThatTouches) {
    ground();
    SceneObject& cart = make("Cart", {0, 1, 0});
    // The cart has no collider of its own; its body takes its shape from the two children.
    cart.add<Body>();
    SceneObject& left = box("Left", {-1, 3, 0}, {0.4f, 0.4f, 0.4f}, &cart);
    SceneObject& right = box("Right", {1, 0.5f, 0}, {0.4f, 0.4f, 0.4f}, &cart);
    auto& on_cart = cart.add<ReportRecorder>();
    auto& on_left = left.add<ReportRecorder>();
    auto& on_right = right.add<ReportRecorder>();
    // A third of a second drops the cart about 0.57 units. That is enough for Right, whose
    // underside starts at 0.3, and far too little for Left at 2.8.
    step(20);
    EXPECT_EQ(on_right.count("begin Ground"), 1) << "the low child has landed";
    EXPECT_TRUE(on_left.events.empty()) << "the high one has not";
    EXPECT_EQ(on_cart.count("begin Ground"), 1) << "the body's object hears of its children's contacts";
}

TEST_F(Reports, ReshapingABodyKeepsItsPairsGoing) {
    ground();
    // Reaches from y = -1 to 3 and 2 units to each side, so the crate stays inside at either size.
    SceneObject& zone = box("Zone", {0, 1, 0}, {4, 4, 4});
    zone.get<BoxCollider>()->set_trigger(true);
    SceneObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.add<Body>();
    auto& on_crate = crate.add<ReportRecorder>();
    step(10);
    ASSERT_EQ(on_crate.count("begin Ground"), 1);
    ASSERT_EQ(on_crate.count("enter Zone"), 1);
    // Widening rebuilds the body's shape in Bullet; to the game it is the same pair.
    crate.transform().set_local_scale({1.5f, 1, 1.5f});
    step(30);
    crate.transform().set_local_scale({1, 1, 1});
    step(30);
    EXPECT_EQ(on_crate.count("begin Ground"), 1);
    // 10 + 30 + 30 = 70 steps, the first of them the begin, so 69 stays leave no gap around the
    // two rebuilds.
    EXPECT_EQ(on_crate.count("stay Ground"), 69);
    EXPECT_EQ(on_crate.count("enter Zone"), 1);
    EXPECT_EQ(on_crate.count("tstay Zone"), 69);
    // A rebuild that dropped the pair would show up as an exit followed by a second enter.
    EXPECT_EQ(on_crate.count("exit Zone"), 0);
}

// Which kinds of collider pairs report at all, and whether as contacts or triggers.
struct PairCase {
    const char* name;
    // The kinematic flag matters just where the side has a body; without one the collider is
    // static.
    bool a_body, a_kinematic, a_trigger;
    bool b_body, b_kinematic, b_trigger;
    const char* expected; // what A's recorder hears first, "" for nothing
};

class PairKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, ReportOnlyWhereABodyIsInvolved) {
    const PairCase& c = GetParam();
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the SceneObject.
    auto make_side = [&](const char* name, float x, bool body, bool kinematic, bool trigger) -> SceneObject& {
        // Boxes one unit wide with centres 0.5 apart overlap from the start, so a silent pair is
        // due to its kind and not to distance.
        SceneObject& o = box(name, {x, 3, 0}, {1, 1, 1});
        o.get<BoxCollider>()->set_trigger(trigger);
        if (body) {
            Body& b = o.add<Body>();
            b.set_use_gravity(false);
            b.set_kinematic(kinematic);
        }
        return o;
    };
    SceneObject& a = make_side("A", 0, c.a_body, c.a_kinematic, c.a_trigger);
    make_side("B", 0.5f, c.b_body, c.b_kinematic, c.b_trigger);
    auto& on_a = a.add<ReportRecorder>();
    step(2);
    if (*c.expected == 0) {
        EXPECT_TRUE(on_a.events.empty()) << c.name;
    } else {
        // Stops here when nothing was heard, because front() on an empty vector is undefined.
        ASSERT_FALSE(on_a.events.empty()) << c.name;
        EXPECT_EQ(on_a.events.front(), c.expected) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PairKinds,
    ::testing::Values(PairCase{"static/static", false, false, false, false, false, false, ""},
                      PairCase{"static trigger/static", false, false, true, false, false, false, ""},
                      PairCase{"kinematic/static", true, true, false, false, false, false, ""},
                      PairCase{"kinematic/kinematic", true, true, false, true, true, false, ""},
                      PairCase{"dynamic/static", true, false, false, false, false, false, "begin B"},
                      PairCase{"dynamic/kinematic", true, false, false, true, true, false, "begin B"},
                      PairCase{"dynamic/dynamic", true, false, false, true, false, false, "begin B"},
                      PairCase{"static trigger/dynamic", false, false, true, true, false, false, "enter B"},
                      PairCase{"kinematic trigger/static", true, true, true, false, false, false, "enter B"},
                      PairCase{"dynamic trigger/static trigger", true, false, true, false, false, true,
                               "enter B"}));

TEST_F(Reports, ADestroyedTriggerPartnerGivesAnExitAndReportsNoMore) {
    SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<ReportRecorder>();
    SceneObject& coin = ball("Coin", {0, 0, 0}, 0.2f);
    coin.get<Body>()->set_use_gravity(false);
    // Half a unit from the coin with radii of 0.2, so the two balls do not touch and the zone sees
    // two separate pairs.
    SceneObject& other = ball("Other", {0.5f, 0, 0}, 0.2f);
    other.get<Body>()->set_use_gravity(false);
    step(3);
    ASSERT_EQ(on_zone.count("enter Coin"), 1);
    scene.destroy(coin);
    step(); // the step of this frame still sees the coin; it is gone at the frame's end
    EXPECT_EQ(on_zone.count("exit Coin"), 1);
    // Read after the exit, so that a later stay for the destroyed coin would show as a higher
    // count.
    const int stays = on_zone.count("tstay Coin");
    step(5);
    EXPECT_EQ(on_zone.count("tstay Coin"), stays);
    EXPECT_EQ(on_zone.count("exit Coin"), 1);
    // Deactivating works the same way, and at once.
    other.set_active(false);
    // No step comes between the deactivation and this check: the exit is given inside
    // set_active().
    EXPECT_EQ(on_zone.count("exit Other"), 1);
    other.set_active(true);
    step();
    // Coming back is a new pair, so a second enter is due although the ball never moved.
    EXPECT_EQ(on_zone.count("enter Other"), 2);
}

// Takes its own collider out of the world on its first report.
class SelfRemover : public ReportRecorder {
  public:
    void on_trigger_enter(Collider& other) override {
        // Records before leaving, so the enter that caused the removal is still in its own list.
        ReportRecorder::on_trigger_enter(other);
        object().set_active(false);
    }
};

TEST_F(Reports, AHandlerThatRemovesAColliderStopsTheReportsStillQueuedForIt) {
    SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<ReportRecorder>();
    SceneObject& coin = ball("Coin", {0, 0, 0}, 0.2f);
    coin.get<Body>()->set_use_gravity(false);
    // Added before the second recorder and therefore told first; the other way round, the second
    // would hear the enter before the removal.
    auto& on_coin = coin.add<SelfRemover>();
    auto& second = coin.add<ReportRecorder>();
    step(3);
    EXPECT_EQ(on_coin.count("enter Zone"), 1);
    EXPECT_TRUE(second.events.empty()) << "the collider left the world before its second behaviour was told";
    // The zone's enter was queued before the coin's (lower id first); the coin's removal then ended the pair.
    EXPECT_EQ(on_zone.events, (std::vector<std::string>{"enter Coin", "exit Coin"}));
}

TEST_F(Reports, DisabledCollidersAndBehavioursHearNothing) {
    SceneObject& g = ground();
    // Starts 0.1 deep in the ground, so the contact exists from the first step.
    SceneObject& b = ball("Ball", {0, 0.4f, 0});
    auto& quiet = g.add<ReportRecorder>();
    // The behaviour alone is off. The ground's collider still works, so the ball gets its begin.
    quiet.set_enabled(false);
    auto& on_ball = b.add<ReportRecorder>();
    step(3);
    EXPECT_TRUE(quiet.events.empty());
    EXPECT_EQ(on_ball.count("begin Ground"), 1);
    g.get<BoxCollider>()->set_enabled(false);
    // One second of free fall is about 5 units, far below the -1 that is checked.
    step(60);
    EXPECT_LT(b.transform().position().y, -1) << "with the ground switched off the ball falls through";
}

// Two still sides keep the manifold of their last narrow phase, and their pair the report it was
// read as; each way of ending such a pair still ends it, and pairs that come and go next to it
// are reported as ever.
struct StillPairEnd {
    const char* name;
    std::function<void(Scene&, SceneObject& zone, SceneObject& pad)> end;
};

class StillTriggerPair : public Reports, public ::testing::WithParamInterface<StillPairEnd> {};

TEST_P(StillTriggerPair, StaysReportedUntilItEnds) {
    SceneObject& zone = box("Zone", {0, 0, 0}, {1, 1, 1});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<ReportRecorder>();
    auto still_body = [&](const char* name, Vec3 at) -> SceneObject& {
        SceneObject& o = box(name, at, {1, 1, 1});
        o.add<Body>().set_use_gravity(false);
        return o;
    };
    SceneObject& pad = still_body("Pad", {0, -0.9f, 0});
    step(150); // asleep after two seconds
    ASSERT_EQ(on_zone.count("enter Pad"), 1);
    ASSERT_EQ(on_zone.count("tstay Pad"), 149);
    still_body("Post", {0.9f, 0, 0}); // a partner that comes later, next to the still pair
    step(3);
    EXPECT_EQ(on_zone.count("enter Post"), 1);
    EXPECT_EQ(on_zone.count("tstay Post"), 2);
    EXPECT_EQ(on_zone.count("tstay Pad"), 152);
    GetParam().end(scene, zone, pad);
    step(4);
    EXPECT_EQ(on_zone.count("exit Pad"), 1);
    const auto exit = std::find(on_zone.events.begin(), on_zone.events.end(), "exit Pad");
    EXPECT_EQ(std::count(exit, on_zone.events.end(), "tstay Pad"), 0) << "no stay after the exit";
    EXPECT_EQ(on_zone.count("tstay Post"), 6) << "the other pair goes on";
    EXPECT_EQ(on_zone.count("exit Post"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, StillTriggerPair,
    ::testing::Values(
        StillPairEnd{"moved_away",
                     [](Scene&, SceneObject&, SceneObject& pad) {
                         pad.transform().set_position({0, -5, 0});
                     }},
        // Woken and moving off: the pair is computed again once the pad has moved.
        StillPairEnd{"pushed_away",
                     [](Scene&, SceneObject&, SceneObject& pad) {
                         pad.get<Body>()->set_velocity({0, -6, 0});
                     }},
        // The zone itself (a static trigger) lifted clear of the pad, still in the post.
        StillPairEnd{"zone_lifted",
                     [](Scene&, SceneObject& zone, SceneObject&) {
                         zone.transform().set_position({0, 0.3f, 0});
                     }},
        StillPairEnd{"destroyed", [](Scene& scene, SceneObject&, SceneObject& pad) { scene.destroy(pad); }},
        StillPairEnd{"collider_off", [](Scene&, SceneObject&,
                                        SceneObject& pad) { pad.get<BoxCollider>()->set_enabled(false); }},
        StillPairEnd{"made_smaller",
                     [](Scene&, SceneObject&, SceneObject& pad) {
                         pad.get<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reports, ASleepingBodysContactIsReportedAsItWasRead) {
    ground();
    SceneObject& crate = make("Crate", {0, 0.5f, 0});
    crate.add<Body>();
    crate.add<BoxCollider>().set_size({1, 1, 1});
    auto& on_crate = crate.add<ReportRecorder>();
    step(300); // settled, and asleep for three seconds
    const Vec3 normal = on_crate.last_normal;
    const int points = on_crate.last_point_count;
    const int stays = on_crate.count("stay Ground");
    step(10);
    EXPECT_EQ(on_crate.count("stay Ground"), stays + 10);
    EXPECT_EQ(on_crate.last_normal, normal);
    EXPECT_EQ(on_crate.last_point_count, points);
    EXPECT_GE(points, 3);
    EXPECT_EQ(on_crate.last_relative_velocity, Vec3(0));
}

// Writes "<object>/<name> <report> <other object>" into a log shared with other behaviours, so that
// the order of everyone's reports shows; with a name, it hears stays only from objects of that name.
class LogReports : public Behaviour {
  public:
    LogReports(std::vector<std::string>& log, std::string_view stays_from)
        : log_(log), name_(stays_from.empty() ? "all" : stays_from) {
        if (!stays_from.empty()) hear_stays_only_from(stays_from);
    }
    void on_contact_begin(const Contact& c) override { note("begin", *c.other); }
    void on_contact_stay(const Contact& c) override { note("stay", *c.other); }
    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_stay(Collider& other) override { note("tstay", other); }
    void on_trigger_exit(Collider& other) override { note("exit", other); }

  private:
    void note(const char* kind, Collider& other) {
        log_.push_back(object().name + "/" + name_ + " " + kind + " " + other.object().name);
    }
    std::vector<std::string>& log_;
    std::string name_;
};

struct NamedStays {
    const char* name;
    std::vector<const char*> hears_from; // a listener per name, after one that hears everything
};

class StaysFromNamedObjects : public Reports, public ::testing::WithParamInterface<NamedStays> {};

// A listener that names the objects it hears stays from gets every report the one that names none
// gets, right after it, but the stays from other objects; also when it comes after the pairs began.
TEST_P(StaysFromNamedObjects, AreHeardInOrderAndOthersAreNot) {
    std::vector<std::string> log;
    const auto& names = GetParam().hears_from;
    SceneObject& zone = box("Zone", {0, 0, 0}, {1, 1, 1});
    zone.get<BoxCollider>()->set_trigger(true);
    zone.add<LogReports>(log, "");
    for (const char* name : {"Pad", "Post"})
        box(name, {0, -0.9f, 0}, {1, 1, 1}).add<Body>().set_use_gravity(false);
    scene.find("Post")->transform().set_position({0, 0.9f, 0});
    // A crate resting across two statics, away from the zone.
    box("Floor", {10, -0.5f, -1}, {4, 1, 2});
    box("Ground", {10, -0.5f, 1}, {4, 1, 2});
    SceneObject& crate = make("Crate", {10, 0.3f, 0});
    crate.add<Body>();
    crate.add<BoxCollider>().set_size({1, 0.6f, 1});
    crate.add<LogReports>(log, "");
    for (const char* name : names) crate.add<LogReports>(log, name);
    step(30);
    log.push_back("--");
    for (const char* name : names) zone.add<LogReports>(log, name);
    step(30);

    std::vector<std::string> expected;
    bool zone_named = false;
    for (const std::string& e : log) {
        if (e == "--") {
            expected.push_back(e);
            zone_named = true;
            continue;
        }
        const auto slash = e.find('/'), space = e.find(' ');
        if (e.compare(slash, space - slash, "/all") != 0) continue;
        expected.push_back(e);
        const std::string self = e.substr(0, slash);
        const std::string kind = e.substr(space + 1, e.rfind(' ') - space - 1);
        const std::string other = e.substr(e.rfind(' ') + 1);
        if (self == "Zone" && !zone_named) continue;
        for (const char* name : names)
            if ((kind != "stay" && kind != "tstay") || other == name)
                expected.push_back(self + "/" + name + e.substr(space));
    }
    EXPECT_EQ(log, expected);
    const auto heard = [&](std::string_view e) { return std::count(log.begin(), log.end(), e); };
    EXPECT_EQ(heard("Zone/all tstay Pad"), 59);
    EXPECT_EQ(heard("Zone/all tstay Post"), 59);
    EXPECT_GT(heard("Crate/all stay Floor"), 50);
    EXPECT_GT(heard("Crate/all stay Ground"), 50);
}

INSTANTIATE_TEST_SUITE_P(Reports, StaysFromNamedObjects,
                         ::testing::Values(NamedStays{"one_name", {"Pad"}},
                                           NamedStays{"two_names", {"Pad", "Ground"}},
                                           NamedStays{"the_same_name_twice", {"Post", "Post"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace jr::test
