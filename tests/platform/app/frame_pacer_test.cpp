#include <gtest/gtest.h>

#include "platform/app/frame_pacer.h"

namespace {

using jr::FramePacer;

TEST(FramePacer, FramesStartOneRefreshApartWhateverTheyCost) {
    FramePacer pacer(0.02);
    // Frames that end 2, 5 and 19 ms into their slot wait out the rest of it.
    EXPECT_NEAR(pacer.wait_after(10.002), 0.020, 1e-9) << "the first frame sets the beat";
    EXPECT_NEAR(pacer.wait_after(10.027), 0.015, 1e-9);
    EXPECT_NEAR(pacer.wait_after(10.061), 0.001, 1e-9);
}

TEST(FramePacer, AFrameThatRanLongIsNotMadeUpFor) {
    const struct {
        const char* what;
        double ended; // the first frame ended at 0, so the second began at 0.02, due to end by 0.04
        double wait;
    } cases[] = {
        {"took longer than a refresh", 0.05, 0},
        {"late by seconds (a stall)", 2.5, 0},
        {"the clock stepped back", -5.0, 0.02},
    };
    for (const auto& c : cases) {
        FramePacer pacer(0.02);
        pacer.wait_after(0);
        EXPECT_NEAR(pacer.wait_after(c.ended), c.wait, 1e-9) << c.what;
        // The next frame, 5 ms later, waits a whole refresh less those 5 ms: no run of short frames.
        EXPECT_NEAR(pacer.wait_after(c.ended + c.wait + 0.005), 0.015, 1e-9) << c.what;
    }
}

TEST(FramePacer, AnUnknownRefreshRateIsSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0).period(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer(-1).period(), 1.0 / 60);
}

} // namespace
