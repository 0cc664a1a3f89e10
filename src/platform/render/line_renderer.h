#pragma once
// A line through world points, drawn as a flat ribbon of constant width that turns to face the camera.
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace jr {

class TypeRegistry;

class LineRenderer final : public Component {
  public:
    /// Points in world axes, in drawing order (fewer than two draw nothing).
    std::vector<Vec3> points;
    /// Width of the ribbon in world units, and its colour.
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    /// Optional: its colour multiplies `color`.
    Ref<Material> material;

    /// A disabled line draws nothing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

    /// Registers "LineRenderer" for content.
    static void register_type(TypeRegistry& r);

  private:
    bool enabled_ = true;
};

} // namespace jr
