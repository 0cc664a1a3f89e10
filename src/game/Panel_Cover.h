#pragma once
// On a still panel that covers the game (the level panel, the help card).
// While the panel is shown, the screen rests (jr::Scene::rest): the app may draw it less often
// while no finger is down, since nothing under the panel needs every refresh. A panel that pauses
// (`_b_Pause`, the level panel) also stands the game's time still (jr::Time::set_paused): nothing
// moves, dies, pays or advances behind it, and the game goes on where it stood once the panel
// closes. The panel's own fade runs on unscaled time.
#include "platform/scene/behaviour.h"

class Panel_Cover : public jr::Behaviour {
  public:
    /// The game's time stands still while the panel is shown.
    bool _b_Pause = false;

    void on_enable() override;
    void on_disable() override;

    static void register_type(jr::TypeRegistry& r);
};
