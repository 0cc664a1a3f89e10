/*
 * Checks how absolute clock readings in seconds become frame lengths, including after a pause or a
 * backward step.
 */
#include <gtest/gtest.h>

#include "platform/app/frame_clock.h"

namespace {

using jr::FrameClock;

TEST(FrameClock, APauseCostsTheGameOneNominalFrame) {
    FrameClock clock;
    EXPECT_FLOAT_EQ(clock.tick(100.0), FrameClock::kNominal) << "first frame";
    EXPECT_FLOAT_EQ(clock.tick(100.02), 0.02f);
    clock.pause();
    EXPECT_FLOAT_EQ(clock.tick(160.02), FrameClock::kNominal) << "a minute hidden is not a minute of play";
    EXPECT_FLOAT_EQ(clock.tick(160.05), 0.03f) << "measured again from the frame after the pause";
}

TEST(FrameClock, AClockThatStepsBackGivesNoNegativeFrame) {
    FrameClock clock;
    clock.tick(5.0);
    // The backward step counts as 0, yet 4.0 becomes the new reference, so 4.5 then gives 0.5.
    EXPECT_EQ(clock.tick(4.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.tick(4.5), 0.5f);
}

} // namespace
