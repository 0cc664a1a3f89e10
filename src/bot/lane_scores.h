#pragma once
// How good each of the four lanes is over the next stretch of track, and what in each one forbids
// crossing it, climbing in it or pressing at all.
#include <array>
#include <vector>

#include "bot/track_ahead.h"
#include "platform/scene/math.h"

namespace bot {

constexpr int kLaneCount = 4;

/// The lane (0 leftmost) that the point `x` across the track lies in.
int lane_of(float x);
/// The centre of `lane` across the track.
float lane_x(int lane);

/// Lane by lane, left to right.
struct LaneScores {
    std::array<float, kLaneCount> score{};
    std::array<float, kLaneCount> board_top{-1, -1, -1, -1}; ///< highest near board ahead, -1 for none
    std::array<bool, kLaneCount> beside{};                   ///< a hazard level with the runner: no crossing
    std::array<bool, kLaneCount> overhead{}; ///< a hazard within reach of a climb: no climbing
    std::array<bool, kLaneCount> under{};    ///< a hazard right above the head: no press at all
};

/// Scores the lanes for a runner at `runner` from what lies ahead; `save_fuel` near the finish, where
/// fuel counts for more; `no_fuel` when a held finger cannot lift the runner, so it falls as it crosses.
LaneScores score_lanes(const std::vector<Thing>& things, jr::Vec3 runner, bool save_fuel, bool no_fuel);

} // namespace bot
