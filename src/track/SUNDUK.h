#pragma once
// The chest at the top of the ladder: opens once when the finale raises its flag.
#include <vector>

#include "platform/scene/behaviour.h"

class SUNDUK : public jr::Behaviour {
  public:
    inline static jr::Ref<SUNDUK> _;

    bool _b_open = false;
    /// [0] carries the chest's animation controller; [1] and [2] are shown on opening.
    std::vector<jr::Ref<jr::SceneObject>> _Trn;

    void on_create() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Seq ie_A();
};
