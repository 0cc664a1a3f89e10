#pragma once
// A capsule collider along one local axis (`direction` 0, 1, 2: x, y, z). `height` is the full
// length including both rounded ends; a height below twice the radius gives a sphere.
#include "platform/physics/collider.h"

namespace jr {

class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}

    /// Radius before scale (0.5 by default).
    float radius() const { return radius_; }
    /// A negative radius counts as its magnitude.
    void set_radius(float radius);
    /// Full length before scale, rounded ends included (2 by default).
    float height() const { return height_; }
    /// A negative height counts as its magnitude.
    void set_height(float height);
    /// Local axis of the capsule: 0, 1, 2 for x, y, z (1 by default).
    int direction() const { return direction_; }
    /// 0, 1 or 2; anything else is reported and replaced by 1 (y).
    void set_direction(int axis);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace jr
