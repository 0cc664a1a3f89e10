#pragma once
// A solid rectangle filling its object's UI rectangle, optionally with rounded corners and a soft
// drop shadow. A Panel is an Image with rounded corners and a shadow by default. Both take the pointer
// (a press on them does not reach what lies below) unless told not to, as flying decorations are.
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

class TypeRegistry;

class Image : public Component {
  public:
    /// Fill colour (its alpha is multiplied by the groups' alpha).
    Color color{1, 1, 1, 1};
    /// Corner radius, reference pixels.
    float corner_radius = 0;
    /// Soft shadow under the rectangle.
    bool shadow = false;
    /// A press on it is its own (and not for what lies below); off, the pointer passes through.
    bool takes_pointer = true;

    /// Registers "Image" and "Panel" for content.
    static void register_types(TypeRegistry& r);
};

class Panel final : public Image {
  public:
    /// Rounded, with a shadow.
    Panel() {
        corner_radius = 48;
        shadow = true;
    }
};

} // namespace jr
