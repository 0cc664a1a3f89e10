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
    EXPECT_EQ(clock.tick(4.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.tick(4.05), 0.05f);
}

TEST(FrameClock, ALongFrameCountsAsAFewFramesAtMost) {
    const struct {
        double elapsed;
        float reads;
    } cases[] = {
        {0.05, 0.05f}, // three frames late: as it was
        {FrameClock::kLongest, FrameClock::kLongest},
        {0.1, FrameClock::kLongest},     // a hitch
        {2.0, FrameClock::kLongest},     // the process stalled for two seconds
        {86400.0, FrameClock::kLongest}, // or a day, in a debugger
    };
    for (const auto& c : cases) {
        FrameClock clock;
        clock.tick(10.0);
        EXPECT_FLOAT_EQ(clock.tick(10.0 + c.elapsed), c.reads) << c.elapsed;
        EXPECT_FLOAT_EQ(clock.tick(10.0 + c.elapsed + 0.02), 0.02f) << "the next frame as measured";
    }
    EXPECT_LE(FrameClock::kLongest, 0.1f) << "a few frames";
}

} // namespace
