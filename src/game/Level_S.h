#pragma once
// The theme holder: the shared materials that take each level's theme colours.
#include <vector>

#include "platform/scene/behaviour.h"

namespace jr {
class Material;
}

class Level_S : public jr::Behaviour {
  public:
    inline static jr::Ref<Level_S> _;

    std::vector<jr::Ref<jr::Material>> _mat_Gamma;

    void on_create() override { _ = this; }

    static void register_type(jr::TypeRegistry& r);
};
