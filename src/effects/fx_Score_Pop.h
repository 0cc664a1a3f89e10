#pragma once
// How a score popup moves: it rises from beside the runner (not over its head), fades, stays inside
// the screen and below the score and progress bar, and takes over a popup still rising from about the
// same place, showing their sum, so a run of coins reads "+5" and not "+1+1+1+1+1". What a popup
// says when it is spawned, where and for how long, stay the score counter's.
//
//   {"type": "fx_Score_Pop", "_f_Rise": 0.8, "_f_Merge": 0.9}
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class TextMesh;
}

class fx_Score_Pop : public jr::Behaviour {
  public:
    /// Units it rises over its life.
    float _f_Rise = 0.8f;
    /// Seconds during which a new award near it joins this popup: its whole rise, so none stacks.
    float _f_Merge = 0.9f;
    /// Units beside the runner it shows at, when the award came from the runner's reach.
    float _f_Side = 0.85f;
    /// Height above the runner's feet it starts at.
    float _f_Height = 1.7f;
    /// Seconds over which it rises and fades (the counter removes it soon after).
    float _f_Life = 0.9f;
    /// Fraction of the screen kept free at its sides and bottom, and the highest it may rise to.
    float _f_Margin = 0.06f;
    float _f_Top = 0.78f;
    /// Letter colour for small and for large awards (10 and more).
    jr::Color _col_Small{1, 0.86f, 0.3f, 1};
    jr::Color _col_Large{0.75f, 0.55f, 1, 1};

    void on_start() override;
    void on_frame() override;

    /// The points it shows (after taking over earlier ones).
    float points() const { return points_; }

    static void register_type(jr::TypeRegistry& r);

  private:
    void place();
    /// The youngest popup still rising from about where this one starts, which it takes over.
    fx_Score_Pop* joinable() const;

    jr::Ref<jr::TextMesh> text_;
    jr::Vec3 anchor_{0};
    bool follows_runner_ = false;
    float points_ = 0;
    float age_ = 0;
};
