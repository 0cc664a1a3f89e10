/*
 * Computes a UI rectangle in pixels from its parent's rectangle, and registers the layout fields
 * for content.
 */
#include "platform/ui/ui_rect.h"

#include "platform/scene/type_registry.h"

namespace jr {

Rect UIRect::resolve(const Rect& parent, float scale) const {
    const Vec2 lo = parent.min + parent.size() * anchor_min;
    const Vec2 hi = parent.min + parent.size() * anchor_max;
    // With anchors 0 and 1 on a 1080-pixel parent, size -40, pivot 0.5 and scale 1, the extent is
    // 1040, running from 20 to 1060.
    const Vec2 extent = (hi - lo) + size * scale;
    const Vec2 at = lo + (hi - lo) * pivot + position * scale;
    Rect r;
    r.min = at - extent * pivot;
    r.max = r.min + extent;
    return r;
}

void UIRect::register_type(TypeRegistry& r) {
    // "anchor" first: it sets both anchors, which "anchor_min" and "anchor_max" may then refine.
    r.add<UIRect>("UIRect")
        .property("anchor", &UIRect::anchor, &UIRect::set_anchor)
        .field("anchor_min", &UIRect::anchor_min)
        .field("anchor_max", &UIRect::anchor_max)
        .field("pivot", &UIRect::pivot)
        .field("position", &UIRect::position)
        .field("size", &UIRect::size);
}

} // namespace jr
