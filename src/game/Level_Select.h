#pragma once
// The level panel's contents. Each time the panel opens, its level numbers (the buttons that call
// "ALL.fn_but_Load_N") show which levels the player has reached: those can be chosen, the others
// are greyed out and locked. START OVER asks first (`_trn_Confirm`); its "yes" calls
// fn_Start_Over, which erases the progress and says so on the panel (`_txt_Notice`).
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Label;
}

class Level_Select : public jr::Behaviour {
  public:
    inline static jr::Ref<Level_Select> _;

    /// The confirmation card of START OVER; hidden whenever the panel opens.
    jr::Ref<jr::SceneObject> _trn_Confirm;
    /// Shown once progress has been erased; hidden whenever the panel opens.
    jr::Ref<jr::Label> _txt_Notice;
    /// Faces of the level numbers that can be chosen and of the locked ones.
    jr::Color _col_Open{0.23f, 0.53f, 1, 1};
    jr::Color _col_Locked{0.68f, 0.71f, 0.74f, 1};

    void on_create() override;
    void on_enable() override;

    /// Erases the progress (ALL.fn_Reset), closes the confirmation and says so; the numbers lock again.
    void fn_Start_Over();
    /// Shows each level number open or locked, as far as the player has reached.
    void show_levels();

    static void register_type(jr::TypeRegistry& r);
};
