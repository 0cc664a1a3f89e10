#pragma once
// A shared material: every renderer that names it shows its colour change at once.
// Materials are assets: loaded from assets/materials/*.json and reached by Ref<Material>.
#include <string>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace jr {

class Material final : public Object {
  public:
    /// A white, lit, opaque material called `name`.
    explicit Material(std::string name) : name_(std::move(name)) {}

    /// The asset name (the file name without .json).
    const std::string& name() const { return name_; }

    /// Main colour.
    Color color{1, 1, 1, 1};
    /// The colour property "_TintColor" (used by additive / particle looks); multiplies the main colour.
    Color tint_color{1, 1, 1, 1};
    /// Name of the main texture ("_MainTex") under assets/textures, empty for none.
    std::string texture;
    /// Texture offset and tiling of "_MainTex".
    Vec2 texture_offset{0, 0};
    Vec2 texture_tiling{1, 1};
    /// Lit (diffuse + ambient) or unlit (flat colour).
    bool unlit = false;
    /// Alpha-blended (colour alpha < 1 shows through).
    bool transparent = false;
    /// Closer to the eye than this, what is drawn with it shrinks away (gone at 0.6 of it), so that
    /// things passing the camera do not hide what it looks at; 0: never.
    float near_fade = 0;

    /// Colour properties by name: "_Color" is the main colour, "_TintColor" the tint.
    void set_color(std::string_view property, Color c) {
        if (property == "_TintColor")
            tint_color = c;
        else
            color = c;
    }
    Color get_color(std::string_view property) const { return property == "_TintColor" ? tint_color : color; }

    /// Takes every look setting (colours, texture, lighting, blending) of `other`; keeps its own name.
    void copy_look(const Material& other) {
        color = other.color;
        tint_color = other.tint_color;
        texture = other.texture;
        texture_offset = other.texture_offset;
        texture_tiling = other.texture_tiling;
        unlit = other.unlit;
        transparent = other.transparent;
        near_fade = other.near_fade;
    }

  private:
    std::string name_;
};

} // namespace jr
