#pragma once
// A sphere collider; the largest axis of the object's world scale scales the radius.
#include <cmath>

#include "platform/physics/collider.h"

namespace jr {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}

    /// Radius before scale (0.5 by default).
    float radius() const { return radius_; }
    /// A negative radius counts as its magnitude.
    void set_radius(float radius) {
        radius_ = std::fabs(radius);
        shape_changed();
    }

  private:
    float radius_ = 0.5f;
};

} // namespace jr
