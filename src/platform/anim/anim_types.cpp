/*
 * Registers one component, tying each field name that content uses to the Animator member that
 * holds its value.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/scene/type_registry.h"

namespace jr {

void register_anim_types(TypeRegistry& registry) {
    registry.add<Animator>("Animator")
        .field("clips", &Animator::clips)
        .field("state", &Animator::state)
        .field("speed", &Animator::speed)
        .field("apply_root_motion", &Animator::apply_root_motion);
}

} // namespace jr
