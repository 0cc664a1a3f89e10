#pragma once
// What a contact report tells each side of a touching pair. The pointers are valid during the
// call only; keep a Ref<Collider> to hold on to a collider.
#include <array>

#include "platform/scene/math.h"

namespace jr {

class Body;
class Collider;
class SceneObject;

struct Contact {
    static constexpr int kMaxPoints = 4;

    /// The collider touched.
    Collider* other = nullptr;
    /// This side's own collider.
    Collider* self = nullptr;
    /// Touching points in world space; the first point_count are set.
    std::array<Vec3, kMaxPoints> points{};
    int point_count = 0;
    /// Unit normal pointing from the other collider toward this side.
    Vec3 normal{0, 0, 0};
    /// The other side's velocity minus this side's as the step began, before the hit changed
    /// them (a static side stands still).
    Vec3 relative_velocity{0, 0, 0};

    /// The object hit: the one carrying the other collider's body, or the collider's own object
    /// when it is static. The collider's own object is other->object().
    SceneObject& other_object() const;
    /// The other collider's body, or nullptr when it is static.
    Body* other_body() const;
};

} // namespace jr
