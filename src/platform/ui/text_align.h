#pragma once
// Horizontal alignment of text: content names it "left", "center" or "right".
#include <cstdint>
#include <string>

#include "platform/scene/field_traits.h"

namespace jr {

/// Where lines of text sit relative to their anchor or box.
enum class TextAlign : std::uint8_t { Left, Center, Right };

template <> struct FieldTraits<TextAlign> {
    static void copy(TextAlign& d, const TextAlign& s, const CloneMap&) { d = s; }
    static Result<void> load(TextAlign& d, const nlohmann::json& j, const RefResolver&) {
        const std::string text = j.is_string() ? j.get<std::string>() : std::string();
        if (text == "left")
            d = TextAlign::Left;
        else if (text == "center")
            d = TextAlign::Center;
        else if (text == "right")
            d = TextAlign::Right;
        else
            return Error{"expected \"left\", \"center\" or \"right\", got " + j.dump()};
        return {};
    }
    static nlohmann::json dump(const TextAlign& v) {
        return v == TextAlign::Left ? "left" : v == TextAlign::Center ? "center" : "right";
    }
};

} // namespace jr
