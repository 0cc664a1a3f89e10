/*
 * Draws many values from seeded generators and checks their bounds and repeatability. Fixed seeds
 * make each run see the same numbers, so a failure can be reproduced.
 */
#include <gtest/gtest.h>

#include "platform/scene/random.h"

namespace {

TEST(Random, IntegersExcludeTheUpperBoundAndReachTheLower) {
    jr::Random r(7);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = r.range(1, 12);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 12);
        saw_low |= v == 1;
        // 11 is the largest value allowed, as 12 itself is excluded.
        saw_high |= v == 11;
    }
    EXPECT_TRUE(saw_low);
    EXPECT_TRUE(saw_high);
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, FloatsStayWithinBothEndsIncluded) {
    jr::Random r(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.range(8.5f, 10.0f);
        ASSERT_GE(v, 8.5f);
        ASSERT_LE(v, 10.0f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    jr::Random a(13), b(0);
    b.set_seed(13);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    jr::Random c(14);
    int same = 0;
    a.set_seed(13);
    for (int i = 0; i < 100; ++i) same += a.range(0, 1000) == c.range(0, 1000);
    // Unrelated sequences agree about once in 1000 draws, so 10 matches in 100 leaves a wide
    // margin.
    EXPECT_LT(same, 10);
}

} // namespace
