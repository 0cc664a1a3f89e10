#pragma once
// Slides the finish trampoline (and the well it rocks in) across the track to stand under the runner,
// from the finish hand-over until the throw takes the runner off it: a runner that arrives in an
// outer lane waits on the pad, not beside it. Only the sideways position changes; the rocking tween
// turns the pad as before.
//
//   {"type": "Finish_Tramp", "_trn_Well": "Finish/Well"}
#include "platform/scene/behaviour.h"

class Finish_Tramp : public jr::Behaviour {
  public:
    /// Moves sideways with the trampoline.
    jr::Ref<jr::SceneObject> _trn_Well;
    /// Track widths per second at which it slides (it arrives in a fraction of a second).
    float _f_Speed = 8;

    void on_frame() override;

    static void register_type(jr::TypeRegistry& r);
};
