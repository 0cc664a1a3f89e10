#pragma once
// Holds its object's UI group out of sight for a beat each time it is shown, then lets it fade in
// over half a second, in real time: the moment before a result card, or the runner's end before the
// defeat card, shows first. It sits beside the panel's own fade (fx_Cg_Alpha), which it delays. The
// panel's buttons take no press while it is out of sight.
//
//   {"type": "fx_Cg_Beat", "_f_Wait": 0.4}
#include <vector>

#include "platform/scene/behaviour.h"

namespace jr {
class Button;
class UIGroup;
} // namespace jr

class fx_Cg_Beat : public jr::Behaviour {
  public:
    /// Seconds the panel stays out of sight after it is shown.
    float _f_Wait = 0.4f;

    void on_create() override;
    void on_enable() override;
    void on_late_frame() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    void set_buttons(bool on);

    jr::Ref<jr::UIGroup> group_;
    std::vector<jr::Ref<jr::Button>> buttons_;
    float t_ = 0;
};
