#pragma once
// Fades its object's UI group in over half a second of real time each time it is enabled, so a panel
// fades in whenever it is shown, even while the game is paused (time scale 0).
#include "platform/scene/behaviour.h"

namespace jr {
class UIGroup;
}

class fx_Cg_Alpha : public jr::Behaviour {
  public:
    void on_create() override;
    void on_enable() override;

    /// Registers "fx_Cg_Alpha" for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    /// The UI group on the own object.
    jr::Ref<jr::UIGroup> _cg;

    jr::Seq ie_A();
};
