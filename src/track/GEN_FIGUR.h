#pragma once
// The figure spawner. fn_Gen (called from the scene, by a control or an event; no code calls it)
// scatters figures over a grid 21 units wide, x = -10 to 10, and z = 10, 11, ... short of the
// level's finish (ALL::_->_Level->_f_Finish), all at y = 0 under the level root: two cells in
// three get a figure, two in three of those an A figure, the rest B figures.
//
// NOTE: Android's <ctype.h> defines macros named _B (and _U _L _N _S _P _C _X). The field keeps
// its name: <cctype> comes first, and the macro is set aside around the class. Code that names
// the field must do the same.
#include <cctype>

#include "platform/scene/behaviour.h"

namespace jr {
class Label;
}

#pragma push_macro("_B")
#undef _B

class GEN_FIGUR : public jr::Behaviour {
  public:
    /// The live spawner.
    inline static jr::Ref<GEN_FIGUR> _;

    /// Template of an A figure.
    jr::Ref<jr::SceneObject> _pref_Fig_A;
    /// Template of a B figure.
    jr::Ref<jr::SceneObject> _pref_Fig_B;
    /// Authored; nothing reads it.
    int _score_A = 0;
    /// Authored; nothing reads it.
    int _score_B = 0;
    /// Authored; nothing reads it.
    jr::Ref<jr::Label> _A;
    /// Authored; nothing reads it.
    jr::Ref<jr::Label> _B;

    void on_create() override;

    /// Spawns the figures of the current level.
    void fn_Gen();

    /// Registers "GEN_FIGUR" and binds the operation "GEN_FIGUR.fn_Gen" for scene controls.
    static void register_type(jr::TypeRegistry& r);
};

#pragma pop_macro("_B")
