#pragma once
// A line (or lines, split at '\n') of UI text in its object's rectangle: aligned left, centre or
// right, centred vertically; drawn with a soft drop shadow and an optional outline.
//
//   label->set_text("Level " + jr::num(level));
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/text_align.h"

namespace jr {

class TypeRegistry;

class Label final : public Component {
  public:
    /// The text shown (UTF-8; characters beyond ASCII show as '?').
    const std::string& text() const { return text_; }
    void set_text(const std::string& text) { text_ = text; }

    /// Height of the letters (descent to ascent), reference pixels.
    float font_size = 64;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    /// Drop shadow below the letters (alpha 0: none).
    Color shadow{0, 0, 0, 0.28f};
    /// Outline round the letters (alpha 0: none).
    Color outline{0, 0, 0, 0};

    /// Registers "Label" for content.
    static void register_type(TypeRegistry& r);

  private:
    std::string text_;
};

} // namespace jr
