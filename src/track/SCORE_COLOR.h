#pragma once
// The colour numbers of the figures that colour zones accepted, in the order they were accepted.
#include <vector>

#include "platform/scene/behaviour.h"

class SCORE_COLOR : public jr::Behaviour {
  public:
    /// The live list.
    inline static jr::Ref<SCORE_COLOR> _;

    /// Colour numbers, appended by the zones.
    std::vector<int> _list_N_Color;

    void on_create() override;

    static void register_type(jr::TypeRegistry& r);
};
