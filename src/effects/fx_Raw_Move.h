#pragma once
// Scrolls the texture of its object's raw image endlessly in real time, tiled 8 across and 16 up.
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class RawImage;
}

class fx_Raw_Move : public jr::Behaviour {
  public:
    /// Scroll speed, texture widths and heights per second.
    jr::Vec2 _v_speed{0, 0};

    void on_create() override;
    void on_frame() override;

    /// Registers "fx_Raw_Move" and its fields for content.
    static void register_type(jr::TypeRegistry& r);

  private:
    /// The raw image on the own object.
    jr::Ref<jr::RawImage> _raw;
};
