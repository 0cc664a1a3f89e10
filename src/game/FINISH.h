#pragma once
// The finish area of a level: launch curve, trampoline (child 0), ladder, and the blink of a landed step.
#include "platform/content/curve.h"
#include "platform/scene/behaviour.h"

class FINISH : public jr::Behaviour {
  public:
    inline static jr::Ref<FINISH> _;

    jr::Curve _cur_Gravity;
    jr::Ref<jr::SceneObject> _pref_Ter;
    jr::Ref<jr::SceneObject> _pref_Lestnica;

    void on_create() override { _ = this; }

    /// Pulses the landed step between half and full brightness for 1.25 s.
    jr::Seq ie_Lest(jr::Ref<jr::SceneObject> _trn_Lest);

    static void register_type(jr::TypeRegistry& r);
};
