#pragma once
// The confetti's burst, drawn over the result card: each time its object is shown it waits a beat,
// then its child pieces (UI images) shoot up from two points low on the screen, flutter, fall and
// fade, all gone after `_f_Life` seconds, and at once when no panel of `_list_Panels` shows, so that
// nothing of it falls over the next level. Over the defeat panel `_cg_Lose` nothing shows: a loss is
// no celebration.
// Real time, as the panels' fades are. Each piece's path is fixed by its index, so the burst draws
// nothing from the game's shared random source.
//
//   {"type": "fx_Confetti", "_f_Wait": 0.4, "_f_Life": 2.4, "_list_Panels": ["Canvas/Result",
//   "Canvas/Again"]}
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class UIGroup;
class UIRect;
} // namespace jr

class fx_Confetti : public jr::Behaviour {
  public:
    /// Seconds between being shown and the burst.
    float _f_Wait = 0.4f;
    /// Seconds from the burst until the last piece is gone.
    float _f_Life = 2.4f;
    /// Launch speed range, reference pixels per second, and the fall's acceleration.
    float _f_Speed_Min = 1700;
    float _f_Speed_Max = 2600;
    float _f_Gravity = 2600;
    /// Where the two cannons stand, from the canvas's centre, reference pixels (the second mirrors it).
    jr::Vec2 _v_Cannon{-430, -760};
    /// While none of these shows, the pieces fade out at once.
    std::vector<jr::Ref<jr::SceneObject>> _list_Panels;
    /// The defeat panel: while it shows when the burst is due, there is none.
    jr::Ref<jr::SceneObject> _cg_Lose;

    void on_create() override;
    void on_enable() override;
    void on_frame() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    struct Piece {
        jr::Ref<jr::UIRect> rect;
        jr::Vec2 position{0}, velocity{0};
        float spin = 0, phase = 0;
    };
    void launch();

    jr::Ref<jr::UIGroup> group_;
    std::vector<Piece> pieces_;
    float t_ = 0;
    float fade_ = 1;
    bool launched_ = false;
    bool silent_ = false;
};
