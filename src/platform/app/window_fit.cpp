#include "platform/app/window_fit.h"

#include <algorithm>
#include <cmath>

namespace jr {

ScreenRect fit_window(int width, int height, const ScreenRect& usable, const FrameBorders& borders) {
    const int room_w = usable.w - borders.left - borders.right;
    const int room_h = usable.h - borders.top - borders.bottom;
    double scale = 1;
    if (width > 0 && height > 0 && room_w > 0 && room_h > 0)
        scale = std::min({1.0, static_cast<double>(room_w) / width, static_cast<double>(room_h) / height});
    ScreenRect r;
    r.w = std::max(1, static_cast<int>(std::floor(width * scale)));
    r.h = std::max(1, static_cast<int>(std::floor(height * scale)));
    r.x = usable.x + borders.left + std::max(0, (room_w - r.w) / 2);
    r.y = usable.y + borders.top + std::max(0, (room_h - r.h) / 2);
    return r;
}

} // namespace jr
