#pragma once
// A marker that names its object "Batut" before its first frame (nothing looks the name up).
#include "platform/scene/behaviour.h"

class Batut : public jr::Behaviour {
  public:
    void on_start() override;

    /// Registers "Batut" for content.
    static void register_type(jr::TypeRegistry& r);
};
