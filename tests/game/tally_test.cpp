#include <gtest/gtest.h>

#include "game/Yandex.h"
#include "game/multiplier.h"

namespace {

TEST(Tally, MultiplierAtEveryBoundary) {
    const struct {
        int n;
        float m;
    } cases[] = {{0, 1.0f},  {2, 1.0f},  {3, 1.5f},  {4, 1.5f},  {5, 1.6f},  {6, 1.6f},
                 {7, 1.7f},  {8, 1.7f},  {9, 1.8f},  {10, 1.8f}, {11, 1.9f}, {12, 1.9f},
                 {13, 2.0f}, {14, 2.0f}, {15, 2.5f}, {40, 2.5f}};
    for (auto c : cases) EXPECT_FLOAT_EQ(multiplier(c.n), c.m) << "n = " << c.n;
}

TEST(Tally, MultiplierText) {
    EXPECT_EQ(multiplier_text(1.0f), "x1.0");
    EXPECT_EQ(multiplier_text(2.0f), "x2.0");
    EXPECT_EQ(multiplier_text(1.5f), "x1.5");
    EXPECT_EQ(multiplier_text(multiplier(9)), "x1.8");
    EXPECT_EQ(multiplier_text(2.5f), "x2.5");
}

TEST(Tally, RoundingHalvesToEven) {
    const struct {
        float in, out;
    } cases[] = {{4.5003f, 5}, {4.5f, 4},   {5.5f, 6}, {24.95f, 25},
                 {24.5f, 24},  {23.5f, 24}, {0.4f, 0}, {-2.5f, -2}};
    for (auto c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
    // m = 1.5 with 3 points: 4.5003 rounds up, where 4.5 itself would give 4.
    EXPECT_EQ(round_half_even(3 * (multiplier(3) + 0.0001f)), 5);
    EXPECT_EQ(round_half_even(40 * (multiplier(0) + 0.0001f)), 40);
}

TEST(Payloads, JsonTextLetterForLetter) {
    Yandex y;
    y.level_number = 1;
    y.level_name = "1_level";
    y.level_count = 1;
    y.level_loop = 1;
    EXPECT_EQ(y.json(), R"({"level_number":1,"level_name":"1_level","level_count":1,"level_diff":"normal",)"
                        R"("level_loop":1,"level_random":0,"level_type":"normal","game_mode":"classic"})");
    // Nothing is set here, so the text shows the defaults that a field keeps when the caller
    // leaves it out.
    Yandex_End e;
    EXPECT_EQ(e.json(), R"({"level_number":0,"level_name":"00_level","level_count":0,"level_diff":"normal",)"
                        R"("level_loop":0,"level_random":0,"level_type":"normal","game_mode":"classic",)"
                        R"("result":"????","time":0,"progress":0})");
}

} // namespace
