// Far still objects wait outside the physics engine; nothing the game does or sees may differ for it.
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/raycast_hit.h"

namespace jr::test {
namespace {

/// Records begins, enters and exits, but not stays (what hears stays from every object is never parked).
class EdgeRecorder : public Behaviour {
  public:
    std::vector<std::string> events;
    void on_contact_begin(const Contact& c) override { events.push_back("begin " + c.other->object().name); }
    void on_trigger_enter(Collider& other) override { events.push_back("enter " + other.object().name); }
    void on_trigger_exit(Collider& other) override { events.push_back("exit " + other.object().name); }
    int count(std::string_view e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

constexpr float kDistance = 10;
constexpr float kFar = 50;        // where the far things lie along z
constexpr int kUntilParked = 300; // the crate settles and sleeps; then the next look parks it

class Park : public PhysicsTest {
  public:
    using PhysicsTest::scene;

    Park() {
        world.set_park_distance(kDistance);
        SceneObject& runner = make("Runner", {0, 5, 0});
        runner.add<Body>().set_kinematic(true);
        runner.add<BoxCollider>().set_size({1, 1, 1});
        runner_ = &runner;
    }

    /// Steps with the runner moving to and fro at z = 0, far from everything else.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            runner_->transform().set_position({(i % 2) * 0.01f, 5, 0});
            step();
        }
    }

  protected:
    /// A ground under a crate at kFar, the crate asleep and both parked by the time this returns.
    /// `heard`: the crate's begins, enters and exits are recorded from the start.
    EdgeRecorder* far_crate(bool heard = false) {
        ground_ = &box("FarGround", {0, -0.5f, kFar}, {4, 1, 4});
        crate_ = &make("Crate", {0, 0.5f, kFar});
        crate_->add<Body>();
        crate_->add<BoxCollider>().set_size({1, 1, 1});
        EdgeRecorder* recorder = heard ? &crate_->add<EdgeRecorder>() : nullptr;
        run(kUntilParked);
        return recorder;
    }

    float crate_y() const { return crate_->transform().position().y; }

    SceneObject* runner_ = nullptr;
    SceneObject* ground_ = nullptr;
    SceneObject* crate_ = nullptr;
};

struct WayBack {
    const char* name;
    std::function<void(Park&, SceneObject& crate, SceneObject& ground)> apply;
    bool falls; // the crate ends below the ground's top; else it rests on it
};

class ParkWayBack : public Park, public ::testing::WithParamInterface<WayBack> {};

TEST_P(ParkWayBack, TheCrateAndItsGroundActAsIfTheyHadStayed) {
    far_crate();
    ASSERT_NEAR(crate_y(), 0.5f, 0.02f);
    GetParam().apply(*this, *crate_, *ground_);
    run(60);
    if (GetParam().falls)
        EXPECT_LT(crate_y(), 0.3f);
    else
        EXPECT_NEAR(crate_y(), 0.5f, 0.05f) << "the ground under it came back with it";
}

INSTANTIATE_TEST_SUITE_P(
    Park, ParkWayBack,
    ::testing::Values(
        WayBack{"crate_given_velocity",
                [](Park&, SceneObject& c, SceneObject&) {
                    c.get<Body>()->set_velocity({1, 0, 0});
                },
                false},
        WayBack{"crate_pushed",
                [](Park&, SceneObject& c, SceneObject&) {
                    c.get<Body>()->add_force({30, 0, 0});
                },
                false},
        WayBack{"crate_spun",
                [](Park&, SceneObject& c, SceneObject&) {
                    c.get<Body>()->add_torque({0, 2, 0}, ForceMode::Impulse);
                },
                false},
        WayBack{"crate_lifted_by_code",
                [](Park&, SceneObject& c, SceneObject&) {
                    c.transform().set_position({0, 2, kFar});
                },
                false},
        WayBack{"crate_made_kinematic_and_back",
                [](Park& p, SceneObject& c, SceneObject&) {
                    c.get<Body>()->set_kinematic(true);
                    p.run(1);
                    c.get<Body>()->set_kinematic(false);
                    c.get<Body>()->set_velocity({0, 1, 0});
                },
                false},
        WayBack{"ground_moved_away",
                [](Park&, SceneObject&, SceneObject& g) {
                    g.transform().set_position({8, -0.5f, kFar});
                },
                true},
        WayBack{"ground_switched_off",
                [](Park&, SceneObject&, SceneObject& g) { g.get<BoxCollider>()->set_enabled(false); }, true},
        WayBack{"ground_destroyed", [](Park& p, SceneObject&, SceneObject& g) { p.scene.destroy(g); }, true},
        WayBack{"ground_made_thinner",
                [](Park&, SceneObject&, SceneObject& g) {
                    g.get<BoxCollider>()->set_size({4, 0.2f, 4});
                },
                true},
        WayBack{"ground_put_back_in_place_after_a_step_away",
                [](Park& p, SceneObject&, SceneObject& g) {
                    g.transform().set_position({8, -0.5f, kFar});
                    p.run(1);
                    g.transform().set_position({0, -0.5f, kFar});
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Park, ABallDroppedNearAFarCrateLandsOnIt) {
    far_crate();
    SceneObject& ball = this->ball("Ball", {0, 3, kFar});
    run(120);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(crate_y(), 0.5f, 0.05f);
}

TEST_F(Park, TheRunnerComingNearMeetsTheCrate) {
    far_crate();
    // Kinematic, it pushes what it moves into: from beside the crate, through it.
    for (int i = 0; i <= 60; ++i) {
        runner_->transform().set_position({-3 + i * 0.05f, 0.5f, kFar});
        step();
    }
    EXPECT_GT(crate_->transform().position().x, 0.5f);
}

TEST_F(Park, QueriesSeeFarObjectsWhereTheyLie) {
    far_crate();
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 5, kFar}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(&hit.collider->object(), crate_);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    ASSERT_TRUE(world.raycast({1.5f, 5, kFar}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(&hit.collider->object(), ground_);
    // Along z from the runner's side, the whole way.
    ASSERT_TRUE(world.raycast({0, 0.5f, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(&hit.collider->object(), crate_);
    std::vector<Collider*> found;
    world.overlap_sphere({0, 0.5f, kFar}, 0.1f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), crate_);
    run(30);
    EXPECT_NEAR(crate_y(), 0.5f, 0.02f) << "the queries changed nothing";
}

TEST_F(Park, ReportsGoOnAcrossAParkAsIfTheObjectsHadStayed) {
    SceneObject& zone = box("Zone", {0, 0.5f, kFar}, {2, 2, 2});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<EdgeRecorder>();
    far_crate();
    EXPECT_EQ(on_zone.events, std::vector<std::string>{"enter Crate"})
        << "no exit when they left, no enter back";

    // Woken where it lies, it comes back touching the same things: nothing to report.
    crate_->get<Body>()->set_velocity({0, 0.5f, 0});
    run(120);
    EXPECT_EQ(on_zone.events, std::vector<std::string>{"enter Crate"});

    // Put out of the zone by code: one exit, at once.
    crate_->transform().set_position({0, 0.5f, kFar + 3});
    run(2);
    EXPECT_EQ(on_zone.events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
}

TEST_F(Park, AParkedPairEndsWithAnExitWhenOneSideIsDestroyedOrSwitchedOff) {
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how);
        SceneObject& zone = box("Zone", {0, 0.5f, kFar}, {2, 2, 2});
        zone.get<BoxCollider>()->set_trigger(true);
        EdgeRecorder& on_crate = *far_crate(true);
        if (how == 0) scene.destroy(zone);
        if (how == 1) zone.get<BoxCollider>()->set_enabled(false);
        run(2);
        EXPECT_EQ(on_crate.events, (std::vector<std::string>{"enter Zone", "begin FarGround", "exit Zone"}));
        scene.destroy(*crate_);
        scene.destroy(*ground_);
        if (how == 1) scene.destroy(zone);
        run(1);
    }
}

TEST_F(Park, AContactBeginsOnceThoughItsSidesLeaveAndComeBack) {
    EdgeRecorder& on_crate = *far_crate(true);
    RaycastHit hit;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(world.raycast({0, 5, kFar}, {0, -1, 0}, 10, hit)); // back for the query
        run(kUntilParked / 10);                                        // and away again
    }
    crate_->get<Body>()->set_velocity({0.5f, 0, 0});
    run(60);
    EXPECT_EQ(on_crate.events, std::vector<std::string>{"begin FarGround"});
}

TEST_F(Park, WhatHearsStaysGoesOnHearingThemFarAway) {
    // A zone hearing stays over a crate that hears nothing, and a crate hearing stays on its ground.
    SceneObject& zone = box("Zone", {0, 0.5f, kFar}, {2, 2, 2});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<ReportRecorder>();
    SceneObject& far_ground = box("OtherGround", {0, -0.5f, 2 * kFar}, {4, 1, 4});
    (void)far_ground;
    SceneObject& listener = make("Listener", {0, 0.5f, 2 * kFar});
    listener.add<Body>();
    listener.add<BoxCollider>().set_size({1, 1, 1});
    auto& on_listener = listener.add<ReportRecorder>();
    far_crate();
    const int zone_stays = on_zone.count("tstay Crate");
    const int listener_stays = on_listener.count("stay OtherGround");
    run(50);
    EXPECT_EQ(on_zone.count("tstay Crate"), zone_stays + 50);
    EXPECT_EQ(on_listener.count("stay OtherGround"), listener_stays + 50);
}

// Hears stays only from the runner.
class RunnerStays : public ReportRecorder {
  public:
    RunnerStays() { hear_stays_only_from("Runner"); }
};

TEST_F(Park, WhatHearsStaysOnlyFromTheRunnerWaitsForItFarAway) {
    // The zone over the far crate hears no stay of the crate's, so both may leave the world.
    SceneObject& zone = box("Zone", {0, 0.5f, kFar}, {2, 2, 2});
    zone.get<BoxCollider>()->set_trigger(true);
    auto& on_zone = zone.add<RunnerStays>();
    EdgeRecorder& on_crate = *far_crate(true);
    EXPECT_EQ(on_zone.events, std::vector<std::string>{"enter Crate"});
    // The runner comes over the crate, into the zone, and stays there.
    int inside = 0;
    for (float z = kFar - 20; z <= kFar + 0.01f; z += 0.5f) {
        runner_->transform().set_position({0, 1.6f, z});
        step();
    }
    for (int i = 0; i < 20; ++i) {
        step();
        ++inside;
    }
    const std::vector<std::string> heard(on_zone.events.begin() + 1, on_zone.events.end());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "enter Runner");
    EXPECT_EQ(on_zone.count("enter Runner"), 1);
    EXPECT_GE(on_zone.count("tstay Runner"), inside) << "a stay at every step since it came";
    EXPECT_EQ(on_zone.count("tstay Runner") + 2, static_cast<int>(on_zone.events.size()));
    EXPECT_EQ(on_zone.count("exit Crate") + on_zone.count("enter Crate"), 1) << "the crate never left";
    EXPECT_EQ(on_crate.events, (std::vector<std::string>{"enter Zone", "begin FarGround"}));
    EXPECT_NEAR(crate_y(), 0.5f, 0.05f);
}

} // namespace
} // namespace jr::test
