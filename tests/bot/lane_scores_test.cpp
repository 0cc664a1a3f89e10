// Which lanes the bot may cross: a hazard beside the runner closes the way to the lanes past it.
#include <gtest/gtest.h>

#include <vector>

#include "bot/lane_scores.h"

namespace {

using bot::Thing;

struct Crossing {
    const char* what;
    float runner_y;
    float hazard_y; // in the lane left of the runner's, a unit ahead
    bool no_fuel;
    bool closed;
};

class BesideLane : public ::testing::TestWithParam<Crossing> {};

TEST_P(BesideLane, ClosesTheCrossingWhenTheRunnerWouldMeetTheHazard) {
    const Crossing& c = GetParam();
    const jr::Vec3 runner{bot::lane_x(2), c.runner_y, 10.0f};
    const std::vector<Thing> things{{Thing::Hazard, {bot::lane_x(1), c.hazard_y, 11.0f}}};
    const bot::LaneScores lanes = bot::score_lanes(things, runner, false, c.no_fuel);
    EXPECT_EQ(lanes.beside[1], c.closed) << c.what;
    EXPECT_FALSE(lanes.beside[2]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, BesideLane,
    ::testing::Values(Crossing{"level with it, with fuel", 0.0f, 0.2f, false, true},
                      Crossing{"level with it, without fuel", 0.0f, 0.2f, true, true},
                      // A held finger flies the runner up and over it while it crosses.
                      Crossing{"high above it, with fuel", 1.6f, 0.2f, false, false},
                      // Nothing lifts it: it comes down onto the hazard on its way across.
                      Crossing{"high above it, without fuel", 1.6f, 0.2f, true, true},
                      Crossing{"far above its reach, without fuel", 7.0f, 0.2f, true, false},
                      Crossing{"over a hazard on a board, without fuel", 4.0f, 3.2f, true, true}));

} // namespace
