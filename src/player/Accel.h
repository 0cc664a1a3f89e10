#pragma once
// A scrolling strip: before its first frame it moves up or down by a random whole number of units
// (-3 to 2), then scrolls its material's main texture by one texture height per second of game time.
// The material is shared, so everything drawn with it scrolls along.
#include "platform/scene/behaviour.h"

namespace jr {
class Material;
}

class Accel : public jr::Behaviour {
  public:
    /// The material whose main texture scrolls.
    jr::Ref<jr::Material> _mat;

    void on_start() override;
    void on_frame() override;

    /// Registers "Accel" and its fields for content.
    static void register_type(jr::TypeRegistry& r);
};
