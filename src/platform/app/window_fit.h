#pragma once
// Where a window of a wanted size goes on a display: shrunk, keeping its aspect, until it and its
// frame fit the display's usable area (the screen less the desktop's panels), and centred there.
// A 540 × 960 window on a 1366 × 768 screen otherwise hangs above the top of the screen.
namespace jr {

/// A rectangle of screen points, (x, y) its top-left corner.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// The window frame's thickness on each side, points.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// The client area for a window wanted at `width` × `height` on `usable`, its frame `borders`.
ScreenRect fit_window(int width, int height, const ScreenRect& usable, const FrameBorders& borders);

} // namespace jr
