#pragma once
// A smoke trail: while its object is active, spawns a puff from `_par_Smoke` every second physics
// step (so 25 a second at a step of 0.02 s), scattered up to 0.15 units off the emitter along each of
// its axes and turned like the main camera, under the level root.
#include "platform/scene/behaviour.h"

class par_Smoke;

class Emitor_Smoke : public jr::Behaviour {
  public:
    /// The puff template.
    jr::Ref<par_Smoke> _par_Smoke;

    void on_enable() override;
    void on_disable() override;

    /// Registers "Emitor_Smoke" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Seq ie_Smoke();
};
