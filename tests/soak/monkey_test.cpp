// Random fingers on the real game for a long time: nothing breaks, and levels keep ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "soak/monkey.h"
#include "soak/soak_game.h"

namespace {

// NOTE: random taps are slow to hit a result panel's buttons: with this seed the longest wait
// for a level end is about 20,000 frames.
constexpr std::uint64_t kMaxFramesWithoutALevelEnd = 40000;

TEST(Monkey, RandomTouchesForManyFramesKeepTheLevelLoopTurning) {
    const auto frames = static_cast<std::uint64_t>(soak_test::length(20000, 100000));
    soak_test::SoakGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    soak_test::Monkey monkey(20240611);
    std::uint64_t last_end = 0, longest = 0;
    int ended = 0;
    while (game.frames() < frames) {
        game.frame(&monkey);
        ASSERT_EQ(game.trouble(), "") << "frame " << game.frames();
        if (game.levels_ended() != ended) {
            ended = game.levels_ended();
            last_end = game.frames();
        }
        longest = std::max(longest, game.frames() - last_end);
        ASSERT_LT(game.frames() - last_end, kMaxFramesWithoutALevelEnd) << "the level loop stopped turning";
    }
    EXPECT_GE(ended, 1);
    std::printf("[ figures  ] %llu frames, %llu presses, %d levels ended, at most %llu frames without one\n",
                static_cast<unsigned long long>(frames), static_cast<unsigned long long>(monkey.presses()),
                ended, static_cast<unsigned long long>(longest));
}

} // namespace
