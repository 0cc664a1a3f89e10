#pragma once
// The confetti holder: shown for five seconds after a level ends.
#include "platform/scene/behaviour.h"

class CONFET : public jr::Behaviour {
  public:
    inline static jr::Ref<CONFET> _;

    void on_create() override;

    static void register_type(jr::TypeRegistry& r);
};
