#pragma once
// One smoke puff: wears one of `_mat_Color` at random, drifts with `_v_Speed` plus the horizontal
// velocity the player character had when it appeared, sizes itself `_f_scale` × `_cur`(t) as t runs
// from 0 to 1 over half a second of game time, then removes itself.
#include <vector>

#include "platform/content/curve.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Material;
}

class par_Smoke : public jr::Behaviour {
  public:
    /// Size weight over the puff's life (t from 0 to 1).
    jr::Curve _cur;
    /// Looks to choose from.
    std::vector<jr::Ref<jr::Material>> _mat_Color;
    /// Own drift, units per second, in the parent's space.
    jr::Vec3 _v_Speed{0, 0, 0};
    /// Size at weight 1.
    float _f_scale = 0.1f;

    void on_start() override;

    /// Registers "par_Smoke" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Seq ie_A();
};
