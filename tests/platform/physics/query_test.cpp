#include "physics_fixture.h"

namespace jr::test {
namespace {

using Queries = PhysicsTest;

// The track generator's placement rays: from y = 5, straight down, 5 long, so a ray that meets
// the ground ends exactly on its top.
TEST_F(Queries, ARayEndingExactlyOnTheGroundTopReportsZeroExactly) {
    box("Track", {0, -0.5f, 75}, {4, 1, 150});
    RaycastHit hit;
    for (int z = 10; z < 145; ++z)
        for (int x = -2; x < 2; ++x) {
            ASSERT_TRUE(world.raycast({x + 0.5f, 5, float(z)}, {0, -1, 0}, 5, hit)) << x << " " << z;
            ASSERT_EQ(hit.point.y, 0.0f) << x << " " << z;
            ASSERT_EQ(hit.distance, 5.0f);
            ASSERT_EQ(hit.normal, Vec3(0, 1, 0));
        }
    EXPECT_FALSE(world.raycast({0.5f, 5, 20}, {0, -1, 0}, 4.999f, hit))
        << "a shorter ray stops above the top";
}

// One board above one track. The layer, the mask and the two trigger switches decide whether the
// ray stops at the board, goes on to the track or meets nothing; expected_y is not read when no
// hit is expected.
struct RayCase {
    const char* name;
    int board_layer;
    std::uint32_t mask;
    bool triggers_hit;
    bool board_is_trigger;
    const char* expected; // object hit, "" for none
    float expected_y;
};

class RayCases : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, FromAboveTheRayStopsOnTheFirstSurfaceItMaySee) {
    const RayCase& c = GetParam();
    box("Track", {0, -0.5f, 0}, {4, 1, 20});
    SceneObject& board = box("Board", {0.5f, 1.5f, 3}, {1, 0.2f, 1}); // a raised board, top at 1.6
    board.set_layer(c.board_layer);
    board.get<BoxCollider>()->set_trigger(c.board_is_trigger);
    world.set_queries_hit_triggers(c.triggers_hit);
    RaycastHit hit;
    // The ray runs through the middle of the board, which has the track below it. It travels 5 -
    // 1.6 = 3.4 to the board, or the full 5 to the track at y = 0.
    const bool got = world.raycast({0.5f, 5, 3}, {0, -1, 0}, 5, hit, c.mask);
    if (*c.expected == 0) {
        EXPECT_FALSE(got) << c.name;
        return;
    }
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(hit.collider->object().name, c.expected) << c.name;
    EXPECT_FLOAT_EQ(hit.point.y, c.expected_y) << c.name;
    EXPECT_FLOAT_EQ(hit.distance, 5 - c.expected_y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, RayCases,
    ::testing::Values(
        RayCase{"raised board", 0, kDefaultRaycastLayers, true, false, "Board", 1.6f},
        RayCase{"board on Ignore Raycast", 2, kDefaultRaycastLayers, true, false, "Track", 0},
        RayCase{"mask asks for layer 2", 2, 1u << 2, true, false, "Board", 1.6f},
        RayCase{"mask without the track's layer", 2, ~1u & ~(1u << 2), true, false, "", 0},
        RayCase{"trigger board, triggers hit", 0, kDefaultRaycastLayers, true, true, "Board", 1.6f},
        RayCase{"trigger board, triggers ignored", 0, kDefaultRaycastLayers, false, true, "Track", 0}));

// No step runs between the move and the casts, so a query must not answer from the pose the board
// had at the cast before. Both halves are checked: the old place is empty and the new one is
// occupied.
TEST_F(Queries, AStaticColliderMovedByCodeIsSeenWhereItIsByTheNextQuery) {
    box("Track", {0, -0.5f, 0}, {4, 1, 20});
    SceneObject& board = box("Board", {0.5f, 1.5f, 3}, {1, 0.2f, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.5f, 5, 3}, {0, -1, 0}, 5, hit));
    ASSERT_EQ(hit.collider->object().name, "Board");
    board.transform().set_position(board.transform().position() + Vec3(0, 100, 0)); // lifted away
    ASSERT_TRUE(world.raycast({0.5f, 5, 3}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider->object().name, "Track");
    // Long enough to reach the track as well, so the board has to be reported as the nearer one:
    // its centre is now at 101.5 and its top 0.1 higher.
    ASSERT_TRUE(world.raycast({0.5f, 200, 3}, {0, -1, 0}, 500, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 101.6f);
}

TEST_F(Queries, AColliderSpawnedThisFrameIsSeenAtOnce) {
    box("Track", {0, -0.5f, 0}, {4, 1, 20});
    RaycastHit hit;
    // Casting once before the board exists makes the world answer a query first, so the second
    // cast shows that an earlier answer is not kept.
    ASSERT_TRUE(world.raycast({0.5f, 5, 3}, {0, -1, 0}, 5, hit));
    box("Board", {0.5f, 1.5f, 3}, {1, 0.2f, 1});
    ASSERT_TRUE(world.raycast({0.5f, 5, 3}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider->object().name, "Board");
}

TEST_F(Queries, RaysHitMovingBodiesWhereTheyAreAfterTheStep) {
    SceneObject& b = ball("Ball", {0, 10, 0});
    b.get<Body>()->set_use_gravity(false);
    b.get<Body>()->set_velocity({6, 0, 0});
    step(30); // 3 units along x
    RaycastHit hit;
    // Aims at the x the transform reports, so the test compares the query with the transform and
    // not with an ideal path. Without gravity the ball stays at y = 10 and its top is at 10.5.
    ASSERT_TRUE(world.raycast({b.transform().position().x, 20, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, b.get<SphereCollider>());
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-4f);
    // After 30 steps of 1/60 at speed 6 the ball covers about x = 2.5 to 3.5, well clear of x = 0.
    EXPECT_FALSE(world.raycast({0, 20, 0}, {0, -1, 0}, 20, hit)) << "nothing left where it started";
}

// The ray leaves Outer through its bottom at y = -2, and that exit must not count as a hit. The
// first surface entered from outside is the top of Below, at -5 + 0.5 = -4.5.
TEST_F(Queries, ARayStartingInsideAColliderPassesThroughIt) {
    box("Outer", {0, 0, 0}, {4, 4, 4});
    box("Below", {0, -5, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->object().name, "Below");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

// A probe ball and whether it should find the box; radius 0 makes it a plain point test.
struct PointCase {
    Vec3 point;
    float radius;
    bool inside;
};

class PointOverlap : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

// The ground probe: a ball of radius 0 at a point, against a box whose top is y = 0.
TEST_P(PointOverlap, FindsTheBoxExactlyWhenThePointIsInOrOnIt) {
    const PointCase& c = GetParam();
    SceneObject& g = box("Ground", {0, -0.5f, 0}, {2, 1, 2});
    g.set_layer(SceneObject::kIgnoreRaycastLayer); // overlap queries see every layer
    std::vector<Collider*> out;
    world.overlap_sphere(c.point, c.radius, out);
    if (c.inside) {
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], g.get<BoxCollider>());
    } else {
        EXPECT_TRUE(out.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Queries, PointOverlap,
                         ::testing::Values(PointCase{{0, -0.09f, 0}, 0, true}, // just under the top
                                           PointCase{{0, 0, 0}, 0, true},      // on the top
                                           PointCase{{0, 0.01f, 0}, 0, false}, // just above it
                                           PointCase{{0.99f, -0.5f, 0}, 0, true},
                                           PointCase{{1.01f, -0.5f, 0}, 0, false},
                                           PointCase{{0, 0.3f, 0}, 0.3f, true}, // a ball resting on it
                                           PointCase{{0, 0.31f, 0}, 0.3f, false},
                                           PointCase{{1.2f, 0.2f, 0}, 0.3f, true})); // at the edge, diagonal

// The probe of radius 0.8 reaches B, T and D, whose near sides are 0.7 from the origin, and C at
// 0.4, while Far begins at 4.5. The expected list follows the order in which the objects were
// made, so a change of result order fails the test too.
TEST_F(Queries, OverlapFindsEveryShapeKindOnceInAStableOrderAndFollowsTheTriggerSetting) {
    SceneObject& a = box("A", {0, 0, 0}, {1, 1, 1});
    SceneObject& b = make("B", {1.2f, 0, 0});
    b.add<SphereCollider>().set_radius(0.5f);
    SceneObject& c = make("C", {0, 0, 1.4f});
    auto& cap = c.add<CapsuleCollider>();
    cap.set_direction(2); // along z: its near end reaches z = 0.4
    cap.set_radius(0.3f);
    cap.set_height(2);
    SceneObject& t = box("T", {0, 1.2f, 0}, {1, 1, 1});
    t.get<BoxCollider>()->set_trigger(true);
    box("Far", {5, 0, 0}, {1, 1, 1});
    SceneObject& d = ball("D", {-1.2f, 0, 0}); // a body's compound counts too
    std::vector<Collider*> out;
    world.overlap_sphere({0, 0, 0}, 0.8f, out);
    std::vector<Collider*> want = {a.get<Collider>(), b.get<Collider>(), c.get<Collider>(), t.get<Collider>(),
                                   d.get<Collider>()};
    EXPECT_EQ(out, want);
    world.set_queries_hit_triggers(false);
    // The same vector is passed again without clearing it, so the query has to replace old results
    // and not append to them.
    world.overlap_sphere({0, 0, 0}, 0.8f, out);
    // Index 3 is T, the one trigger; the others must keep their order.
    want.erase(want.begin() + 3);
    EXPECT_EQ(out, want);
}

TEST_F(Queries, RotatedAndScaledShapesAreHitWhereTheyAre) {
    SceneObject& parent = make("Parent", {0, 0, 0});
    parent.transform().set_local_scale({2, 2, 2});
    SceneObject& plank = box("Plank", {0, 1, 0}, {2, 0.1f, 0.5f}, &parent); // 4 × 0.2 × 1 in the world
    plank.transform().set_euler({0, 90, 0});                                // its long side along z
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 5, 1.9f}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-5f);
    EXPECT_FALSE(world.raycast({0, 5, 2.1f}, {0, -1, 0}, 10, hit));
    EXPECT_FALSE(world.raycast({0.6f, 5, 0}, {0, -1, 0}, 10, hit));
}

} // namespace
} // namespace jr::test
