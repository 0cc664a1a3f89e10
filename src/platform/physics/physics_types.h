#pragma once
// Registers the physics components with the field registry, so content and template copies can
// name them: "Body", "BoxCollider", "SphereCollider", "CapsuleCollider".
namespace jr {

class TypeRegistry;

/// Body: mass, drag, angular_drag, use_gravity, kinematic, freeze_position_x/y/z,
/// freeze_rotation_x/y/z. Colliders: trigger, enabled, center, and size (box), radius (sphere,
/// capsule), height and direction (capsule).
void register_physics_types(TypeRegistry& registry);

} // namespace jr
