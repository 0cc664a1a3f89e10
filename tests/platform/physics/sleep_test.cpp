// A body at rest sleeps; nothing the game or another body does to it may be lost while it does.
#include <functional>

#include "physics_fixture.h"

namespace jr::test {
namespace {

class Sleep : public PhysicsTest {
  protected:
    static constexpr int kUntilAsleep = 300; // five seconds: it settles, then sleeps after two still

    /// A crate resting on the ground, asleep by the time this returns.
    SceneObject& sleeping_crate(Vec3 at = {0, 0.5f, 0}) {
        SceneObject& o = make("Crate", at);
        o.add<Body>();
        o.add<BoxCollider>().set_size({1, 1, 1});
        step(kUntilAsleep);
        return o;
    }

    /// True when the next steps leave the transform untouched.
    bool stays_put(const SceneObject& o, int steps = 10) {
        const std::uint64_t stamp = o.transform().change_stamp();
        step(steps);
        return o.transform().change_stamp() == stamp;
    }
};

TEST_F(Sleep, ACrateAtRestStopsMovingAndKeepsReportingItsContact) {
    ground();
    SceneObject& crate = sleeping_crate();
    auto& heard = crate.add<ReportRecorder>();
    EXPECT_TRUE(stays_put(crate));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(heard.count("stay Ground"), 10) << "its contact goes on being reported";
}

struct Push {
    const char* name;
    std::function<void(SceneObject&)> apply;
};

class SleepPush : public Sleep, public ::testing::WithParamInterface<Push> {};

TEST_P(SleepPush, WakesTheCrate) {
    ground();
    SceneObject& crate = sleeping_crate();
    const Vec3 rest = crate.transform().position();
    GetParam().apply(crate);
    step(20);
    EXPECT_GT(glm::length(crate.transform().position() - rest), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Sleep, SleepPush,
    ::testing::Values(Push{"velocity",
                           [](SceneObject& o) {
                               o.get<Body>()->set_velocity({0, 4, 0});
                           }},
                      Push{"force",
                           [](SceneObject& o) {
                               o.get<Body>()->add_force({0, 0, 300});
                           }},
                      Push{"acceleration",
                           [](SceneObject& o) {
                               o.get<Body>()->add_force({0, 0, 300}, ForceMode::Acceleration);
                           }},
                      Push{"impulse",
                           [](SceneObject& o) {
                               o.get<Body>()->add_force({0, 3, 0}, ForceMode::Impulse);
                           }},
                      Push{"spin",
                           [](SceneObject& o) {
                               o.get<Body>()->set_angular_velocity({0, 0, 8});
                           }},
                      Push{"torque_impulse",
                           [](SceneObject& o) {
                               o.get<Body>()->add_torque({0, 0, 8}, ForceMode::Impulse);
                           }},
                      Push{"lifted_by_code",
                           [](SceneObject& o) {
                               o.transform().set_position({0, 3, 0});
                           }},
                      Push{"gravity_off_then_thrown",
                           [](SceneObject& o) {
                               o.get<Body>()->set_use_gravity(false);
                               o.get<Body>()->set_velocity({0, 1, 0});
                           }},
                      Push{"made_lighter_and_shoved",
                           [](SceneObject& o) {
                               o.get<Body>()->set_mass(0.1f);
                               o.get<Body>()->add_force({0, 0, 30});
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sleep, SettingTheSameVelocityAgainLetsItSleep) {
    ground();
    SceneObject& crate = sleeping_crate();
    Body& body = *crate.get<Body>();
    for (int i = 0; i < 10; ++i) {
        body.set_velocity(body.velocity() * 0.99f); // the damping some behaviours apply every step
        step();
    }
    EXPECT_TRUE(stays_put(crate));
}

TEST_F(Sleep, ItFallsWhenItsSupportMovesAwayOrGoes) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        SceneObject& shelf = box("Shelf", {0, -0.5f, 0}, {2, 1, 2});
        SceneObject& crate = sleeping_crate();
        if (how == 0) shelf.transform().set_position({5, -0.5f, 0});
        if (how == 1) shelf.get<BoxCollider>()->set_enabled(false);
        if (how == 2) scene.destroy(shelf);
        step(30);
        EXPECT_LT(crate.transform().position().y, 0.0f);
        scene.destroy(crate);
        step();
    }
}

TEST_F(Sleep, ItFallsWhenTheBodyUnderItGoes) {
    ground();
    SceneObject& base = make("Base", {0, 0.5f, 0});
    base.add<Body>();
    base.add<BoxCollider>().set_size({1, 1, 1});
    SceneObject& top = sleeping_crate({0, 1.5f, 0});
    scene.destroy(base);
    step(30);
    EXPECT_LT(top.transform().position().y, 1.0f);
}

TEST_F(Sleep, ASolidColliderPutOnItIsFelt) {
    ground();
    SceneObject& crate = sleeping_crate();
    auto& heard = crate.add<ReportRecorder>();
    step();
    box("Plank", {0, 1.2f, 0}, {2, 0.5f, 2});
    step(2);
    EXPECT_EQ(heard.count("begin Plank"), 1);
}

TEST_F(Sleep, ATriggerPlacedOverItReportsItsEntry) {
    ground();
    sleeping_crate();
    SceneObject& zone = make("Zone", {0, 0.5f, 0});
    auto& heard = zone.add<ReportRecorder>();
    zone.add<BoxCollider>().set_size({3, 3, 3});
    zone.get<BoxCollider>()->set_trigger(true);
    step(2);
    EXPECT_EQ(heard.count("enter Crate"), 1);
    EXPECT_EQ(heard.count("tstay Crate"), 1);
}

TEST_F(Sleep, ABallRollingIntoItPushesItAlong) {
    ground();
    SceneObject& crate = sleeping_crate();
    SceneObject& b = ball("Ball", {-3, 0.5f, 0}, 0.5f, 5);
    b.get<Body>()->set_velocity({8, 0, 0});
    step(60);
    EXPECT_GT(crate.transform().position().x, 0.2f);
}

TEST_F(Sleep, TurningGravityAroundLiftsIt) {
    ground();
    SceneObject& crate = sleeping_crate();
    world.set_gravity({0, 9.81f, 0});
    step(30);
    EXPECT_GT(crate.transform().position().y, 1.0f);
}

} // namespace
} // namespace jr::test
