#pragma once
// The game's one door to the phone's vibrator: every part vibrates through VibrationController::_.
// It opens the haptics package (the scene's jr::Haptics service) before its first frame; requests
// that come earlier, or in a scene without the service, do nothing. On desktop nothing vibrates.
// The player may turn vibration off with the canvas switch (operation "VibrationController.fn_Switch");
// the choice is kept in the preference store as int "_b_Vibration" (1 on, 0 off, on when missing),
// and while it is off no operation asks the package for anything.
//
//   VibrationController::_->AndroidCustomVibrationDuration(25);
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Haptics;
class Image;
class Label;
} // namespace jr

class VibrationController : public jr::Behaviour {
  public:
    /// The live controller.
    inline static jr::Ref<VibrationController> _;
    /// Preference key of the player's choice.
    static constexpr const char* kPrefKey = "_b_Vibration";
    /// Length of the pulse that confirms turning vibration on, ms.
    static constexpr std::int64_t kSwitchPulseMs = 25;

    /// The switch's text ("VIB ON" / "VIB OFF") and face, coloured `_col_On` / `_col_Off` (optional).
    jr::Ref<jr::Label> _txt_Switch;
    jr::Ref<jr::Image> _img_Switch;
    jr::Color _col_On{1, 1, 1, 1};
    jr::Color _col_Off{0.5f, 0.5f, 0.5f, 1};

    /// The platform's default vibration.
    void VibrateDeafault();
    /// One short pop of 50 ms.
    void PopVibration();
    /// One peek of 100 ms.
    void PeekVibration();
    /// A double buzz: off 0, on 50, off 50, on 50 ms, played once.
    void NopeVibration();
    /// One vibration of `millisecconds` ms.
    void AndroidCustomVibrationDuration(std::int64_t millisecconds);
    /// Off and on times in ms, starting with an off time, played once.
    void AndroidCustomVibrationPattern(const std::vector<std::int64_t>& pattern);

    /// Whether the game may vibrate (the stored choice, read before the first frame).
    bool vibration_on() const { return _b_Vibration; }
    /// Turns vibration on or off, stores the choice and shows it on the switch; turning it on gives
    /// one pulse of kSwitchPulseMs.
    void fn_Vibration(bool on);
    /// Flips the choice (the canvas switch calls it).
    void fn_Switch() { fn_Vibration(!_b_Vibration); }

    void on_create() override;
    void on_start() override;

    /// Registers "VibrationController" for content and binds the five operations that no code calls
    /// ("VibrationController.PopVibration"...; the pattern takes an array of ms) and the switch
    /// ("VibrationController.fn_Switch") for UI controls.
    static void register_type(jr::TypeRegistry& r);

  private:
    /// The package, or nullptr when absent or while vibration is off.
    jr::Haptics* haptics() const;
    void show_switch();

    bool _b_Vibration = true;
};
