#pragma once
// Where a UI object sits inside its parent's rectangle, in reference pixels (the canvas scales
// them to the screen). As in common UI toolkits: the anchors are points of the parent's rectangle
// (0..1 in each axis, (0, 0) bottom-left); equal anchors place a box of `size` with its pivot at the
// anchor point moved by `position`; anchors apart stretch the box between them, `size` then adds to
// the stretched extent.
//
//   { "type": "UIRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -60], "size": [900, 200] }
//   { "type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0] }   // fill the parent
#include "platform/scene/component.h"
#include "platform/ui/rect.h"

namespace jr {

class TypeRegistry;

class UIRect final : public Component {
  public:
    /// The anchors: points of the parent's rectangle, 0..1 in each axis.
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    /// The point of the box (0..1 of its size) that `position` places.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor point, and size (or extra size when stretched), reference pixels.
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    /// Both anchors at one point.
    void set_anchor(Vec2 a) { anchor_min = anchor_max = a; }
    Vec2 anchor() const { return anchor_min; }

    /// The box in screen pixels inside `parent`, at `scale` screen pixels per reference pixel.
    Rect resolve(const Rect& parent, float scale) const;

    /// Registers "UIRect" for content.
    static void register_type(TypeRegistry& r);
};

} // namespace jr
