#pragma once
// Marks the centre of the ring on which score popups appear once the player is past the finish.
#include <vector>

#include "platform/scene/behaviour.h"

class Fig_Emiter : public jr::Behaviour {
  public:
    inline static jr::Ref<Fig_Emiter> _;

    std::vector<jr::Ref<jr::SceneObject>> _trn_Emiter;

    void on_create() override { _ = this; }

    static void register_type(jr::TypeRegistry& r);
};
