#pragma once
// Text standing in the world (score popups). It lies in its object's xy plane, reads along +x and
// faces −z, so an object rotated like the camera shows it face on. Drawn unlit with the UI font.
//
//   popup.get<jr::TextMesh>()->set_text("+10");
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/text_align.h"

namespace jr {

class TypeRegistry;

class TextMesh final : public Component {
  public:
    /// The text shown (UTF-8; characters beyond ASCII show as '?').
    const std::string& text() const { return text_; }
    void set_text(const std::string& text) { text_ = text; }

    /// Colour of the letters.
    Color color{1, 1, 1, 1};
    /// Outline round the letters (alpha 0: none).
    Color outline{0.1f, 0.1f, 0.15f, 0.6f};
    /// Height of a line of text in world units.
    float character_size = 0.5f;
    /// Alignment about the object's origin; lines are centred vertically on it.
    TextAlign align = TextAlign::Center;

    /// Registers "TextMesh" for content.
    static void register_type(TypeRegistry& r);

  private:
    std::string text_;
};

} // namespace jr
