#pragma once
// The score counter: owns the score and its label, and offers the two ways every other part awards
// points: fn_SCORE (with a floating popup in the world) and fn_SCORE_Hide (silent).
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Label;
}

class SCORE : public jr::Behaviour {
  public:
    inline static jr::Ref<SCORE> _;

    jr::Ref<jr::SceneObject> _par_Score;
    jr::Ref<jr::Label> _txt_Score_delta_do;
    jr::Ref<jr::Label> _txt_Score_delta;
    jr::Ref<jr::Label> _txt_Bonus;
    /// Optional line on the result panel that spells out the tally (points, multiplier, height).
    jr::Ref<jr::Label> _txt_Tally;
    float _real = 1;
    float _start = 1;

    /// Adds points and shows "+points" floating at the position (on a ring round the figure
    /// emitter once the player is past the finish). Ignored during teardown.
    void fn_SCORE(float _delta_score, jr::Vec3 _v_Pos);
    /// Adds points silently. Ignored during teardown.
    void fn_SCORE_Hide(float _delta_score, jr::Vec3 _v_Pos);

    /// Writes the tally's parts to _txt_Tally, when the panel has one.
    void show_tally(float points, float m, float multiplier_bonus, float height, float height_bonus);

    void on_create() override;
    void on_frame() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Ref<jr::Label> _Text;
    float _curr = 0;
    int shown_ = -1; // what the label shows, so it is rewritten only on change
};
