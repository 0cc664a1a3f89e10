#pragma once
// Leaves one copy of `_pref_Dest` in its object's place when the object is destroyed, except while
// the game manager tears a level down or the application quits.
#include "platform/scene/behaviour.h"

class fx_Dest_On : public jr::Behaviour {
  public:
    /// What is left behind.
    jr::Ref<jr::SceneObject> _pref_Dest;

    void on_destroy() override;

    /// Registers "fx_Dest_On" and its fields for content.
    static void register_type(jr::TypeRegistry& r);
};
