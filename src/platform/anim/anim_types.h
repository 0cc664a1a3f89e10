#pragma once
// Registers the animation components with the field registry: "Animator" with its fields clips
// (a clip set name such as "humanoid"), state (the state it starts in), speed and apply_root_motion.
namespace jr {

class TypeRegistry;

/// Makes "Animator" known to content.
void register_anim_types(TypeRegistry& registry);

} // namespace jr
