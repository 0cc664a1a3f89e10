#pragma once
// Clears a glass material as the player character passes the finish: its alpha is 0.85 before the
// finish distance and falls by 0.5 a unit over the next two units (to -0.15, past zero). Every
// renderer that uses the material changes with it.
#include "platform/scene/behaviour.h"

namespace jr {
class Material;
}

class fx_Glass : public jr::Behaviour {
  public:
    /// The shared glass material this behaviour edits.
    jr::Ref<jr::Material> _mat_Glass;

    void on_frame() override;

    /// Registers "fx_Glass" and its fields for content.
    static void register_type(jr::TypeRegistry& r);
};
