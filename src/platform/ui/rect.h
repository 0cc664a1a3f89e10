#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
#include "platform/scene/math.h"

namespace jr {

struct Rect {
    Vec2 min{0, 0}, max{0, 0};

    /// Extent and middle of the rectangle.
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    /// Inside or on the edge.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

} // namespace jr
