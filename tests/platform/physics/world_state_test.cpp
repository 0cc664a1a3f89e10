// What the world skips or keeps between steps must never show: pairs that nobody hears and nothing
// moves, bodies at rest, queries with nothing changed in between.
#include "physics_fixture.h"
#include "platform/physics/raycast_hit.h"

namespace jr::test {
namespace {

using Skips = PhysicsTest;

// A board that never moves: a dynamic body frozen on every axis, without gravity.
SceneObject& frozen_board(SceneObject& o) {
    Body& b = o.add<Body>();
    b.set_use_gravity(false);
    b.set_constraints(Body::kFreezeAll);
    o.add<BoxCollider>().set_size({1, 0.3f, 1});
    return o;
}

TEST_F(Skips, FrozenBoardsSideBySideAreHeardOnceABehaviourListens) {
    SceneObject& a = frozen_board(make("A", {0, 0, 0}));
    frozen_board(make("B", {1, 0, 0}));
    step(5);
    auto& on_a = a.add<ReportRecorder>();
    step(3);
    // The pair had no report to give until now: it begins, then stays.
    EXPECT_EQ(on_a.count("begin B"), 1);
    EXPECT_EQ(on_a.count("stay B"), 2);
    EXPECT_EQ(on_a.events.front(), "begin B");
}

TEST_F(Skips, AFrozenBoardLetGoRestsOnTheGroundItSatOn) {
    ground();
    SceneObject& board = frozen_board(make("Board", {0, 0.15f, 0}));
    step(30);
    Body& body = *board.get<Body>();
    body.set_constraints(Body::kFreezeNone);
    body.set_use_gravity(true);
    step(60);
    EXPECT_NEAR(board.transform().position().y, 0.15f, 0.05f) << "the ground still holds it";
}

TEST_F(Skips, ATriggerIsHeardThroughTheBodyItRidesOn) {
    SceneObject& carrier = make("Carrier", {0, 0, 0});
    carrier.add<Body>().set_kinematic(true);
    auto& on_carrier = carrier.add<ReportRecorder>();
    SceneObject& sensor = make("Sensor", {0, 0, 0}, &carrier);
    sensor.add<BoxCollider>().set_trigger(true);
    box("Crate", {0.5f, 0, 0}, {1, 1, 1}); // no behaviour of its own
    step(3);
    EXPECT_EQ(on_carrier.count("enter Crate"), 1);
    EXPECT_EQ(on_carrier.count("tstay Crate"), 2);
}

TEST_F(Skips, AFrozenBodyMovedByCodeIsFoundWhereItWasPut) {
    SceneObject& board = frozen_board(make("Board", {0, 0, 0}));
    step(5);
    board.transform().set_position({3, 0, 0});
    step(5);
    EXPECT_EQ(board.transform().position(), Vec3(3, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({3, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->object().name, "Board");
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "nothing left where it was";
}

TEST_F(Skips, AColliderResizedInPlaceIsSeenAtItsNewSizeByTheNextQuery) {
    SceneObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 0.5f);
    crate.get<BoxCollider>()->set_size({1, 3, 1}); // no transform changes
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 1.5f);
}

TEST_F(Skips, AVolumeOnAKinematicCarrierFindsWhatItIsMovedOnto) {
    SceneObject& carrier = make("Carrier", {0, 0, 0});
    carrier.add<Body>().set_kinematic(true);
    auto& heard = carrier.add<ReportRecorder>();
    make("Sensor", {0, 0, 0}, &carrier).add<BoxCollider>().set_trigger(true);
    SceneObject& coin = make("Coin", {5, 0, 0});
    coin.add<SphereCollider>().set_trigger(true);
    step(10); // long still
    carrier.transform().set_position({5, 0, 0});
    step(2);
    EXPECT_EQ(heard.count("enter Coin"), 1);
    EXPECT_EQ(heard.count("tstay Coin"), 1);
}

// Report calls a class leaves as Behaviour's are skipped: one inherited from a base in between
// still counts, and so does every call of a behaviour made without its class being known.
struct StayCounter : Behaviour {
    int stays = 0;
    void on_trigger_stay(Collider&) override { ++stays; }
};
struct DerivedCounter : StayCounter {
    int enters = 0;
    void on_trigger_enter(Collider&) override { ++enters; }
};

TEST_F(Skips, AReportCallInheritedFromABaseInBetweenIsStillMade) {
    SceneObject& zone = make("Zone", {0, 0, 0});
    zone.add<BoxCollider>().set_trigger(true);
    auto& derived = zone.add<DerivedCounter>();
    auto plain = std::make_unique<StayCounter>();
    StayCounter& unknown = *plain;
    zone.attach(std::move(plain));
    box("Crate", {0.5f, 0, 0}, {1, 1, 1}).add<Body>().set_use_gravity(false);
    step(3);
    EXPECT_EQ(derived.enters, 1);
    EXPECT_EQ(derived.stays, 2);
    EXPECT_EQ(unknown.stays, 2);
}

} // namespace
} // namespace jr::test
