#pragma once
// Swells the character's body (shape 0 of the skinned mesh on its own object) while the rocket
// exhaust shows, and lets it shrink back without it: each takes half a second end to end.
//
//   {"type": "FAT"} next to the torso's SkinnedMeshRenderer
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class SkinnedMeshRenderer;
}

class FAT : public jr::Behaviour {
  public:
    /// The live body effect.
    inline static jr::Ref<FAT> _;

    /// Swelling, 0 to 1.
    float _f_blend = 0;
    /// Authored; nothing reads it.
    jr::Vec3 _v_Lost{0, 0, 0};

    void on_create() override;
    void on_frame() override;

    /// Registers "FAT" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    /// The skinned mesh on the own object, found at creation.
    jr::Ref<jr::SkinnedMeshRenderer> _Skin;
};
