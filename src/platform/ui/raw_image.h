#pragma once
// A texture shown in its object's UI rectangle through a window of texture coordinates, which the
// game moves to scroll it (wrapping repeats the texture: a width of 8 shows it 8 times across).
//
//   raw->uv_rect = {t * speed.x, t * speed.y, 8, 16};
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/math.h"

namespace jr {

class TypeRegistry;

/// A rectangle of texture coordinates: (x, y) its bottom-left corner, w × h its size.
struct UVRect {
    float x = 0, y = 0, w = 1, h = 1;
};

class RawImage final : public Component {
  public:
    /// Texture name under assets/textures (".png" may be left out).
    std::string texture;
    /// The part of the texture shown.
    UVRect uv_rect;
    /// Multiplies the texture's colour.
    Color color{1, 1, 1, 1};

    /// Registers "RawImage" for content.
    static void register_type(TypeRegistry& r);
};

template <> struct FieldTraits<UVRect> {
    static void copy(UVRect& d, const UVRect& s, const CloneMap&) { d = s; }
    static Result<void> load(UVRect& d, const nlohmann::json& j, const RefResolver& r) {
        glm::vec4 v;
        Result<void> loaded = FieldTraits<glm::vec4>::load(v, j, r);
        if (loaded) d = {v.x, v.y, v.z, v.w};
        return loaded;
    }
    static nlohmann::json dump(const UVRect& v) { return nlohmann::json::array({v.x, v.y, v.w, v.h}); }
};

} // namespace jr
