#pragma once
// Describes a level template or a colour theme: the camera colour and one colour per theme material.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

class Level : public jr::Behaviour {
  public:
    float _f_Finish = 50;
    jr::Ref<jr::SceneObject> _pref_Finish;
    jr::Color _col_Cam{0, 0, 0, 1};
    std::vector<jr::Color> _col_Gamm;

    static void register_type(jr::TypeRegistry& r);
};
