#pragma once
// The scene's sun: a directional light shining along its object's +z, and the ambient light of the
// sky. The renderer uses the first active Light it meets (a soft default sun when there is none).
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

class TypeRegistry;

/// The default sun: what a fresh Light gives, and what the renderer uses when the scene has none.
inline constexpr Color kDefaultSunColor{1.0f, 0.97f, 0.92f, 1};
inline constexpr float kDefaultSunIntensity = 0.75f;
inline constexpr Color kDefaultAmbient{0.42f, 0.46f, 0.54f, 1};

class Light final : public Component {
  public:
    /// Colour of the sunlight, scaled by `intensity`.
    Color color = kDefaultSunColor;
    float intensity = kDefaultSunIntensity;
    /// Light from the sky that reaches every surface (surfaces facing down get a darker share).
    Color ambient = kDefaultAmbient;

    /// The direction the light travels, in world axes.
    Vec3 direction() const;

    /// Registers "Light" for content.
    static void register_type(TypeRegistry& r);
};

} // namespace jr
