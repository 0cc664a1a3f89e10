#pragma once
// A box collider: `size` is the full edge length along each local axis, before the object's scale.
#include "platform/physics/collider.h"

namespace jr {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(ShapeKind::Box) {}

    /// Full edge lengths (1, 1, 1 by default).
    Vec3 size() const { return size_; }
    /// Negative lengths count as their magnitude.
    void set_size(Vec3 size) {
        size_ = glm::abs(size);
        shape_changed();
    }

  private:
    Vec3 size_{1, 1, 1};
};

} // namespace jr
