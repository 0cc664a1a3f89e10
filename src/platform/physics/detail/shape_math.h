#pragma once
// Private to the physics layer: exact geometry of the three primitives, for ray casts and overlap
// queries. Bullet's own narrow phase is too loose for placement rays (a ray ending exactly on a
// top must report that top), so queries intersect the primitives analytically.
#include "platform/physics/collider.h"
#include "platform/scene/math.h"

namespace jr::physics_detail {

/// A rigid placement: rotation, then translation (no scale; sizes carry the scale).
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};

    Vec3 apply(Vec3 p) const { return position + rotation * p; }
    Vec3 apply_inverse(Vec3 p) const { return glm::conjugate(rotation) * (p - position); }
    friend Pose operator*(const Pose& a, const Pose& b) {
        return {a.position + a.rotation * b.position, a.rotation * b.rotation};
    }
    bool operator==(const Pose&) const = default;
};

/// A primitive's size in world units, with the object's scale applied.
struct ShapeDims {
    ShapeKind kind = ShapeKind::Box;
    Vec3 half_extents{0, 0, 0}; // box
    float radius = 0;           // sphere and capsule
    float half_segment = 0;     // capsule: half the distance between its two end-sphere centres
    int axis = 1;               // capsule: 0, 1, 2 for x, y, z
    bool operator==(const ShapeDims&) const = default;
};

/// The world size of `c` on an object whose world scale is `scale`.
ShapeDims dims_of(const Collider& c, Vec3 scale);

/// First hit of the ray origin + t·dir (dir unit length) with 0 <= t <= max_t, both ends inclusive.
/// A ray that starts inside the shape does not hit it. `normal` is the outward surface normal.
bool ray_shape(const ShapeDims& s, const Pose& pose, Vec3 origin, Vec3 dir, float max_t, float& t,
               Vec3& normal);

/// The closed ball (radius >= 0; 0 is a point) touches or lies inside the shape.
bool ball_touches_shape(const ShapeDims& s, const Pose& pose, Vec3 center, float radius);

} // namespace jr::physics_detail
