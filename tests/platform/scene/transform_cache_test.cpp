// A transform's world placement follows every change above it, however often it was read before.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/scene.h"

namespace {

using jr::Mat4;
using jr::Quat;
using jr::SceneObject;
using jr::Vec3;

// The world matrix built here from the local placements alone.
Mat4 chain(const SceneObject& o) {
    Mat4 m = o.transform().local_matrix();
    // Each ancestor multiplies from the left, because a point passes through the nearest parent
    // first and the root last. This calculation never reads a world matrix, so a stale one cannot
    // hide in the expected value.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->transform().local_matrix() * m;
    return m;
}

// Compares element by element, with the column as first index as in glm, and names the failing
// cell in the message.
void expect_near(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// One edit to the hierarchy, with the name under which its test case is reported. The callback
// gets all four objects and touches those it needs.
struct Change {
    const char* name;
    std::function<void(SceneObject& root, SceneObject& middle, SceneObject& leaf, SceneObject& other)> apply;
};

class WorldPlacement : public ::testing::TestWithParam<Change> {};

// Before the change the leaf stands at (1,3,1): the middle's yaw turns (2,0,0) into (0,0,-2), then
// (0,1,0) and (1,2,3) are added.
TEST_P(WorldPlacement, FollowsAChangeAboveAfterBeingRead) {
    jr::Scene scene;
    SceneObject& root = scene.create("root");
    SceneObject& middle = scene.create("middle", &root);
    SceneObject& leaf = scene.create("leaf", &middle);
    SceneObject& other = scene.create("other");
    root.transform().set_local_position({1, 2, 3});
    middle.transform().set_local_euler({0, 90, 0});
    middle.transform().set_local_position({0, 1, 0});
    leaf.transform().set_local_position({2, 0, 0});
    other.transform().set_local_position({-5, 0, 0});
    other.transform().set_local_scale({2, 2, 2});
    // Read everything once, so that what follows must notice the change.
    (void)leaf.transform().world_matrix();
    (void)leaf.transform().position();
    (void)leaf.transform().rotation();
    (void)leaf.transform().inverse_transform_point({0, 0, 0});

    // The edit comes after the reads above and before any further read, so a value remembered from
    // the old placement would show up as a mismatch below.
    GetParam().apply(root, middle, leaf, other);

    const jr::Transform& t = leaf.transform();
    expect_near(t.world_matrix(), chain(leaf));
    const Vec3 p = t.position();
    // Column 3 of the matrix holds the translation.
    const Vec3 expected = Vec3(chain(leaf)[3]);
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
    const Vec3 fwd = t.forward();
    // Column 2 is the local z axis in world space. It is normalised because a scale above the leaf
    // changes its length but not the direction being compared.
    const Vec3 chain_fwd = glm::normalize(Vec3(chain(leaf)[2]));
    EXPECT_NEAR(glm::dot(fwd, chain_fwd), 1, 1e-4f);
    // The transform's own position must map back to its local origin, which also exercises the
    // inverse after the change.
    const Vec3 back = t.inverse_transform_point(p);
    EXPECT_NEAR(glm::length(back), 0, 1e-4f);
}

// A reader of the change list (the physics push) sees the leaf once for a change here or above.
TEST_P(WorldPlacement, ListsAWatchedLeafOnceForAChangeAbove) {
    jr::Scene scene;
    SceneObject& root = scene.create("root");
    SceneObject& middle = scene.create("middle", &root);
    SceneObject& leaf = scene.create("leaf", &middle);
    SceneObject& other = scene.create("other");
    jr::Transform::ChangeList list;
    leaf.transform().set_change_list(&list);
    ASSERT_EQ(list, jr::Transform::ChangeList{&leaf.transform()}) << "listed as not yet seen";
    jr::Transform::take(list);
    other.transform().set_local_position({1, 0, 0});
    EXPECT_TRUE(list.empty()) << "a change elsewhere";

    GetParam().apply(root, middle, leaf, other);
    GetParam().apply(root, middle, leaf, other);
    EXPECT_EQ(list, jr::Transform::ChangeList{&leaf.transform()});
    jr::Transform::take(list);
    leaf.transform().set_local_position({0, 3, 0});
    EXPECT_EQ(list, jr::Transform::ChangeList{&leaf.transform()}) << "listed again after the take";
    leaf.transform().set_change_list(nullptr);
    EXPECT_TRUE(list.empty()) << "no longer watched";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPlacement,
    ::testing::Values(Change{"RootMoved",
                             [](auto& root, auto&, auto&, auto&) {
                                 root.transform().set_position({4, 0, -1});
                             }},
                      Change{"MiddleTurned",
                             [](auto&, auto& middle, auto&, auto&) {
                                 middle.transform().set_euler({30, 0, 10});
                             }},
                      Change{"RootScaled",
                             [](auto& root, auto&, auto&, auto&) {
                                 // Scaling y by 3 lifts the middle's offset from 1 to 3, so the
                                 // leaf goes from (1,3,1) to (1,5,1).
                                 root.transform().set_local_scale({1, 3, 1});
                             }},
                      Change{
                          "MiddleMovedUnderAnother",
                          [](auto&, auto& middle, auto&, auto& other) { middle.set_parent(&other, false); }},
                      Change{"LeafMovedUpKeepingItsPlace",
                             [](auto& root, auto&, auto& leaf, auto&) { leaf.set_parent(&root); }},
                      Change{"LeafItselfMoved",
                             [](auto&, auto&, auto& leaf, auto&) {
                                 // The yaw above turns (0,0,7) into (7,0,0), which puts the leaf
                                 // at (8,3,3).
                                 leaf.transform().set_local_position({0, 0, 7});
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Checks the numbers before and after detaching, whereas the cases above only compare the leaf
// with its new chain. The leaf starts near (0.707, 0, -0.707), and with no parent left its local
// position must equal that world position.
TEST(WorldPlacement, MovedUpKeepsTheWorldPlacementItHadBefore) {
    jr::Scene scene;
    SceneObject& root = scene.create("root");
    root.transform().set_euler({0, 45, 0});
    SceneObject& leaf = scene.create("leaf", &root);
    leaf.transform().set_local_position({1, 0, 0});
    const Vec3 before = leaf.transform().position();
    leaf.set_parent(nullptr);
    const Vec3 after = leaf.transform().position();
    EXPECT_NEAR(glm::length(after - before), 0, 1e-5f);
    EXPECT_NEAR(glm::length(leaf.transform().local_position() - before), 0, 1e-5f);
}

TEST(WorldPlacement, ADestroyedTransformLeavesTheChangeList) {
    jr::Transform::ChangeList list;
    {
        jr::Scene scene;
        SceneObject& kept = scene.create("kept");
        SceneObject& gone = scene.create("gone", &kept);
        kept.transform().set_change_list(&list);
        gone.transform().set_change_list(&list);
        kept.transform().set_local_position({1, 0, 0});
        ASSERT_EQ(list.size(), 2u);
        kept.transform().set_change_list(nullptr);
        EXPECT_EQ(list, jr::Transform::ChangeList{&gone.transform()});
    }
    EXPECT_TRUE(list.empty());
}

} // namespace
