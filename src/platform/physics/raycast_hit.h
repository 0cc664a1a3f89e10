#pragma once
// The closest hit of a ray cast (PhysicsWorld::raycast).
#include <cstdint>

#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"

namespace jr {

class Collider;

/// Every layer but "Ignore Raycast" (layer 2).
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << SceneObject::kIgnoreRaycastLayer);

struct RaycastHit {
    /// Where the ray meets the surface, world space.
    Vec3 point{0, 0, 0};
    /// Outward surface normal there.
    Vec3 normal{0, 0, 0};
    /// From the ray's origin to the point.
    float distance = 0;
    Collider* collider = nullptr;
};

} // namespace jr
