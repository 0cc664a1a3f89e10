/*
 * Builds small levels, runs the course generator on them and compares what ends up under the level
 * root with the same random draws repeated by hand. The generator works in two phases: rows of
 * boards first, then, after a physics step, a scan that casts rays down on the lanes and places
 * coins, fuel and hazards on what it hits, plus one hazard near the finish. The gap between the
 * phases lets clean-up volumes lift boards before the scan sees them. The level number seeds the
 * draws, so a level comes out the same each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "track/DEST_CUBE.h"
#include "track_scene.h"

namespace {

using track_test::Boards;
using track_test::kBoardHalfHeight;
using track_test::TrackScene;

constexpr float kLaneCentres[] = {-1.5f, -0.5f, 0.5f, 1.5f};

bool on_lane_centre(float x) {
    for (float c : kLaneCentres)
        if (x == c) return true;
    return false;
}

/// Name and world position of every spawned piece under the level root, in spawn order.
std::vector<std::tuple<std::string, float, float, float>> layout(const TrackScene& t) {
    std::vector<std::tuple<std::string, float, float, float>> out;
    for (std::size_t i = 0; i < t.level->child_count(); ++i) {
        const jr::SceneObject& o = *t.level->child(i);
        // Other children of the root, such as a clean-up volume, are no part of the course.
        if (o.name != "Doska" && o.name != "Mani" && o.name != "Fuel" && o.name != "Kill") continue;
        const jr::Vec3 p = o.transform().position();
        out.emplace_back(o.name, p.x, p.y, p.z);
    }
    return out;
}

/// The boards of rows starting at `row_starts`, drawn as the generator draws them: height step,
/// length, lane, row after row.
std::vector<jr::Vec3> expected_boards(int level, const std::vector<int>& row_starts) {
    // The order of the draws must match the generator's: swapping or adding one shifts the rows
    // after it. Draws of 2, 4 and -1 at z = 10 give four boards at x -0.5, y 3 and z 10 to 13.
    jr::Random draws;
    draws.set_seed(level);
    std::vector<jr::Vec3> out;
    for (int z : row_starts) {
        const int e = draws.range(1, 3);
        const int n = draws.range(3, 7);
        const int k = draws.range(-2, 2);
        for (int b = 0; b < n; ++b) out.push_back({k + 0.5f, 1.5f * e, static_cast<float>(z + b)});
    }
    return out;
}

std::vector<jr::Vec3> board_positions(const TrackScene& t) {
    std::vector<jr::Vec3> out;
    for (jr::SceneObject* b : t.level_children("Doska")) {
        EXPECT_EQ(b->transform().rotation(), jr::kIdentity);
        out.push_back(b->transform().position());
    }
    return out;
}

TEST(GenRows, RowsFollowTheirDrawsHeightLengthLane) {
    std::vector<int> starts;
    // A row is laid only while its start plus 5 is below the finish: with 150, the row at 140 is
    // the last, as 145 + 5 is not below 150.
    for (int z = 10; z <= 140; z += 5) starts.push_back(z);
    for (int level : {0, 7, 31}) {
        TrackScene t(level, 150);
        t.add_floor(0);
        t.add_generator();
        t.run();
        EXPECT_EQ(board_positions(t), expected_boards(level, starts)) << "level " << level;
    }
}

TEST(GenRows, RebuildingALevelGivesTheSameCourse) {
    TrackScene t(12, 150);
    t.add_floor(0);
    t.add_generator();
    t.run();
    const auto first = layout(t);

    // Build it again under a fresh root, with the random source moved on in between.
    t.scene.destroy(*t.level);
    t.run(1);
    // If the generator did not seed the source itself, this extra draw would shift the whole
    // course.
    t.scene.random().range(0, 1000);
    t.level = &t.scene.create("LEVEL 12");
    // The manager still points at the destroyed root and must be given the new one before a
    // generator is added.
    t.all->_cur_LEVEL = t.level;
    t.add_generator();
    t.run();
    EXPECT_EQ(layout(t), first);

    TrackScene other(13, 150);
    other.add_floor(0);
    other.add_generator();
    other.run();
    EXPECT_NE(layout(other), first);
}

struct Span {
    float finish;
    std::vector<int> row_starts;
    std::set<float> scanned; // z of the scanned cells
    friend void PrintTo(const Span& s, std::ostream* os) { *os << "finish " << s.finish; }
};

class GenSpan : public ::testing::TestWithParam<Span> {};

TEST_P(GenSpan, RowsAndScanStopFiveUnitsBeforeTheFinish) {
    const Span& s = GetParam();
    std::set<float> piece_z;
    int finish_hazards = 0;
    // Ten levels are pooled, 40 cells for each z, since a single level may leave all four lanes of
    // one z empty.
    for (int level = 0; level < 10; ++level) {
        TrackScene t(level, s.finish);
        t.add_floor(1); // raised everywhere, so most scanned cells get a piece
        t.add_generator();
        t.run();
        EXPECT_EQ(board_positions(t), expected_boards(level, s.row_starts)) << "level " << level;
        for (const auto& [name, x, y, z] : layout(t)) {
            if (name == "Doska") continue;
            // The scan stops below finish - 5, so a hazard at finish - 4 can only come from the
            // finish ray.
            if (name == "Kill" && z == s.finish - 4)
                ++finish_hazards;
            else
                piece_z.insert(z);
        }
    }
    EXPECT_EQ(piece_z, s.scanned);
    EXPECT_GT(finish_hazards, 0) << "the finish ray is cast even when nothing is scanned";
}

INSTANTIATE_TEST_SUITE_P(Finish, GenSpan,
                         ::testing::Values(Span{12, {}, {}}, Span{15, {}, {}}, Span{15.5f, {10}, {10}},
                                           Span{20, {10}, {10, 11, 12, 13, 14}},
                                           Span{20.5f, {10, 15}, {10, 11, 12, 13, 14, 15}}));

struct Odds {
    float surface; // top of the track
    double coin, fuel, hazard;
    friend void PrintTo(const Odds& o, std::ostream* os) { *os << "track top " << o.surface; }
};

class GenOdds : public ::testing::TestWithParam<Odds> {};

TEST_P(GenOdds, PiecesPerScannedCellFollowTheirChances) {
    const Odds& o = GetParam();
    constexpr float kFinish = 2005; // z = 10 to 1999: 1990 rows of four cells
    constexpr double kCells = 4.0 * 1990;
    // Hollow boards do not count as hits here, so each cell reads the floor's height and the
    // chances apply to one known surface.
    TrackScene t(5, kFinish, Boards::Hollow);
    t.add_floor(o.surface);
    t.add_generator();
    t.run();

    double coins = 0, fuels = 0, hazards = 0;
    for (const auto& [name, x, y, z] : layout(t)) {
        if (name == "Mani") ++coins;
        if (name == "Fuel") ++fuels;
        if (name == "Kill" && z != kFinish - 4) ++hazards;
    }
    // 4.5 standard deviations of a binomial count, plus a half. For coins at 0.70 that is about
    // 185 around 5572; at chance 0 it is 0.5, so not one coin is allowed.
    const auto tolerance = [&](double p) { return 4.5 * std::sqrt(kCells * p * (1 - p)) + 0.5; };
    EXPECT_NEAR(coins, o.coin * kCells, tolerance(o.coin));
    EXPECT_NEAR(fuels, o.fuel * kCells, tolerance(o.fuel));
    EXPECT_NEAR(hazards, o.hazard * kCells, tolerance(o.hazard));
}

// A hit exactly at y = 0 is ground: never a coin there.
INSTANTIATE_TEST_SUITE_P(Surface, GenOdds,
                         ::testing::Values(Odds{0, 0, 0.10, 0.009}, Odds{1, 0.70, 0.06, 0.06}));

TEST(GenScan, PiecesStandHalfAUnitAboveTheHitFacingTheirWay) {
    TrackScene t(9, 150, Boards::Hollow);
    t.add_floor(1);
    t.add_generator();
    t.run();

    std::set<float> fuel_yaws;
    int pieces = 0;
    for (std::size_t i = 0; i < t.level->child_count(); ++i) {
        jr::SceneObject& o = *t.level->child(i);
        if (o.name != "Mani" && o.name != "Fuel" && o.name != "Kill") continue;
        ++pieces;
        const jr::Vec3 p = o.transform().position();
        EXPECT_EQ(p.y, 1.5f) << o.name;
        EXPECT_TRUE(on_lane_centre(p.x)) << o.name << " at x " << p.x;
        EXPECT_EQ(p.z, std::floor(p.z)) << o.name;
        const jr::Quat q = o.transform().rotation();
        if (o.name == "Mani") {
            // A quaternion and its negative are the same turn, so the size of the dot product is
            // compared with 1.
            EXPECT_NEAR(std::fabs(glm::dot(q, jr::from_euler({90, 90, 90}))), 1, 1e-5);
            auto* renderer = o.get_in_children<jr::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->material.get(), &t.coin_material);
        } else if (o.name == "Fuel") {
            // The yaw is read, rounded and built into a new rotation; a match shows that there is
            // no tilt and no fraction of a degree.
            const float yaw = std::round(o.transform().euler().y);
            EXPECT_NEAR(std::fabs(glm::dot(q, jr::from_euler({0, yaw, 0}))), 1, 1e-5)
                << "an upright whole-degree yaw";
            fuel_yaws.insert(yaw);
        } else {
            EXPECT_NEAR(std::fabs(glm::dot(q, jr::kIdentity)), 1, 1e-6) << "hazards face forward";
            EXPECT_NE(o.find("Kill"), nullptr) << "a hazard is a copy of the whole template";
        }
    }
    EXPECT_GT(pieces, 100);
    EXPECT_GT(fuel_yaws.size(), 3u);
}

TEST(GenScan, CoinsOnlyOnBoardsAndGroundHitsReadExactlyZero) {
    int coins = 0, ground = 0;
    for (int level = 0; level < 5; ++level) {
        TrackScene t(level, 150);
        t.add_floor(0);
        t.add_generator();
        t.run();
        std::set<std::tuple<float, float, float>> board_tops;
        for (jr::SceneObject* b : t.level_children("Doska")) {
            const jr::Vec3 p = b->transform().position();
            // Keyed by the point where a ray would hit the board, which lies half a unit below a
            // piece standing on it; the floats must match exactly.
            board_tops.insert({p.x, p.y + kBoardHalfHeight, p.z});
        }
        for (const auto& [name, x, y, z] : layout(t)) {
            if (name == "Doska") continue;
            const bool on_board = board_tops.count({x, y - 0.5f, z}) > 0;
            if (name == "Mani") {
                ++coins;
                EXPECT_TRUE(on_board) << "coin at (" << x << ", " << y << ", " << z << ") in level " << level;
            } else if (!on_board) {
                ++ground;
                // A height of 0.5 means the hit read exactly 0, which is what marks it as ground
                // and rules out a coin.
                EXPECT_EQ(y, 0.5f) << name << " at (" << x << ", " << z << ") in level " << level;
            }
        }
    }
    EXPECT_GT(coins, 50);
    EXPECT_GT(ground, 50);
}

TEST(GenFinishHazard, FourBeforeTheFinishInOneOfFiveLanesIfTheTrackIsThere) {
    constexpr float kFinish = 50;
    const auto finish_hazards = [&](int level, float track_width) {
        TrackScene t(level, kFinish);
        t.add_floor(0, track_width);
        t.add_generator();
        t.run();
        std::vector<float> xs;
        for (const auto& [name, x, y, z] : layout(t))
            if (name == "Kill" && z == kFinish - 4) {
                EXPECT_EQ(y, 0.5f);
                xs.push_back(x);
            }
        return xs;
    };
    std::set<float> lanes;
    for (int level = 0; level < 20; ++level) {
        const std::vector<float> wide = finish_hazards(level, 6);
        ASSERT_EQ(wide.size(), 1u) << "level " << level;
        lanes.insert(wide[0]);
        // On the four-lane track the fifth lane has nothing under it.
        const std::vector<float> narrow = finish_hazards(level, 4);
        // The same level draws the same lane on both tracks; 2.5 is within half the wide track's 6
        // but beyond half the narrow one's 4, so the ray misses and no hazard is placed.
        EXPECT_EQ(narrow, wide[0] == 2.5f ? std::vector<float>{} : wide) << "level " << level;
    }
    EXPECT_EQ(lanes, (std::set<float>{-1.5f, -0.5f, 0.5f, 1.5f, 2.5f}));
}

TEST(GenPhases, ScanWaitsForAStepAndSkipsBoardsLiftedInIt) {
    TrackScene t(3, 60);
    t.add_floor(0);
    // A clean-up volume over the cells z = 10 to 13 of every lane, out of the rays' way.
    jr::SceneObject& cube = t.scene.create("Cleaner", t.level);
    // Otherwise the rays cast down on these lanes would stop at the volume and not reach the
    // floor.
    cube.set_layer(jr::SceneObject::kIgnoreRaycastLayer);
    // With the size below, the volume spans z 9.5 to 13.2 and y 1 to 4: it takes in the boards
    // centred at z 10 to 13, at heights 1.5 and 3, and not the centres from 14 on.
    cube.transform().set_position({0, 2.5f, 11.35f});
    auto& body = cube.add<jr::Body>();
    body.set_use_gravity(false);
    // The body is not kinematic, so the locks are what keeps it in place when boards press on it.
    body.set_constraints(jr::Body::kFreezeAll);
    cube.add<jr::BoxCollider>().set_size({4, 3, 3.7f});
    cube.add<DEST_CUBE>();
    t.add_generator();

    // Two frames that add up to less than a physics step: the rows are laid, nothing is scanned.
    t.scene.frame(1.0f / 120);
    t.scene.frame(1.0f / 120);
    const std::size_t boards = t.level_children("Doska").size();
    EXPECT_GT(boards, 0u);
    EXPECT_EQ(layout(t).size(), boards) << "nothing is scanned before a physics step";

    t.run();
    int lifted = 0;
    for (jr::SceneObject* b : t.level_children("Doska")) {
        const jr::Vec3 p = b->transform().position();
        const bool under_cube = p.z <= 13;
        EXPECT_EQ(p.y > 100, under_cube) << "board at z " << p.z;
        lifted += under_cube;
    }
    EXPECT_GE(lifted, 3) << "the first row lies under the volume";
    int coins = 0;
    for (const auto& [name, x, y, z] : layout(t)) {
        if (name == "Doska") continue;
        if (z <= 13) {
            // With the board gone up, the ray goes on to the floor at 0 and the piece stands at
            // 0.5.
            EXPECT_EQ(y, 0.5f) << name << " over a lifted board at z " << z;
        }
        coins += name == "Mani";
    }
    // Coins must still turn up beyond z 13, which shows that the scan ran and met boards there.
    EXPECT_GT(coins, 0);
}

TEST(GenConfig, AMissingTemplateIsNamedAndOnlyThosePiecesAreLeftOut) {
    TrackScene t(1, 150);
    t.add_floor(0);
    t.add_generator()._pref_Mani = nullptr;
    t.run();
    EXPECT_TRUE(t.log.warned("_pref_Mani is not set"));
    EXPECT_TRUE(t.level_children("Mani").empty());
    EXPECT_FALSE(t.level_children("Doska").empty());
    EXPECT_FALSE(t.level_children("Fuel").empty());
}

TEST(GenConfig, WithoutAGameManagerNothingIsLaid) {
    TrackScene t(1, 150);
    t.add_floor(0);
    // The static pointer is cleared before the generator is added, so it never sees a manager.
    ALL::_ = nullptr;
    t.add_generator();
    t.run();
    EXPECT_TRUE(t.log.warned("no game manager"));
    EXPECT_TRUE(layout(t).empty());
}

} // namespace
