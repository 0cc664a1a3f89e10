#pragma once
// The progress bar: the level-number labels and the progress line, written by the game manager.
#include "platform/scene/behaviour.h"

namespace jr {
class Label;
}

class ROAD : public jr::Behaviour {
  public:
    inline static jr::Ref<ROAD> _;

    jr::Ref<jr::SceneObject> _trn_Line;
    jr::Ref<jr::Label> _txt_lvl_A;
    jr::Ref<jr::Label> _txt_lvl_B;

    void on_create() override { _ = this; }

    static void register_type(jr::TypeRegistry& r);
};
