#pragma once
// On a panel that covers the game (the level panel): while the panel is shown, the game's time
// stands still (see jr::Time::set_paused): nothing moves, dies, pays or advances behind it, and the
// game goes on where it stood once the panel closes. The panel's own fade runs on unscaled time.
#include "platform/scene/behaviour.h"

class Panel_Pause : public jr::Behaviour {
  public:
    void on_enable() override;
    void on_disable() override;

    static void register_type(jr::TypeRegistry& r);
};
