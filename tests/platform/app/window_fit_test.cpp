#include <gtest/gtest.h>

#include "platform/app/window_fit.h"

namespace {

using jr::FrameBorders;
using jr::ScreenRect;

TEST(WindowFit, ShrinksToTheUsableAreaKeepingItsAspectAndCentres) {
    const FrameBorders frame{30, 2, 2, 2};
    const struct {
        const char* what;
        ScreenRect usable;
        FrameBorders borders;
        ScreenRect placed;
    } cases[] = {
        // 768 high, less a 28 point panel at the top and the window's title bar.
        {"a laptop screen", {0, 28, 1366, 740}, frame, {484, 58, 398, 708}},
        {"a laptop screen, no window manager", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"a tall enough screen", {0, 0, 1920, 1080}, frame, {690, 74, 540, 960}},
        {"a second screen to the right", {1920, 0, 1080, 1920}, {}, {2190, 480, 540, 960}},
        {"a screen too narrow for the width", {0, 0, 400, 2000}, {}, {0, 644, 400, 711}},
    };
    for (const auto& c : cases) {
        const ScreenRect r = jr::fit_window(540, 960, c.usable, c.borders);
        EXPECT_EQ(r.x, c.placed.x) << c.what;
        EXPECT_EQ(r.y, c.placed.y) << c.what;
        EXPECT_EQ(r.w, c.placed.w) << c.what;
        EXPECT_EQ(r.h, c.placed.h) << c.what;
        EXPECT_GE(r.y - c.borders.top, c.usable.y) << c.what << ": the title bar is on the screen";
        EXPECT_LE(r.y + r.h + c.borders.bottom, c.usable.y + c.usable.h) << c.what;
    }
}

TEST(WindowFit, AnUnknownUsableAreaLeavesTheSizeAlone) {
    const ScreenRect r = jr::fit_window(540, 960, {0, 0, 0, 0}, {});
    EXPECT_EQ(r.w, 540);
    EXPECT_EQ(r.h, 960);
}

} // namespace
