#pragma once
// The boot scene's only behaviour: hands over to the game scene.
#include "platform/scene/behaviour.h"

class Boot : public jr::Behaviour {
  public:
    /// Index of the scene to load.
    int _n_Scene = 1;

    void on_start() override;

    static void register_type(jr::TypeRegistry& r);
};
