#pragma once
// The game's one door to the phone's vibrator: every part vibrates through VibrationController::_.
// It opens the haptics package (the scene's jr::Haptics service) before its first frame; requests
// that come earlier, or in a scene without the service, do nothing. On desktop nothing vibrates.
//
//   VibrationController::_->AndroidCustomVibrationDuration(25);
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"

namespace jr {
class Haptics;
}

class VibrationController : public jr::Behaviour {
  public:
    /// The live controller.
    inline static jr::Ref<VibrationController> _;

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

    void on_create() override;
    void on_start() override;

    /// Registers "VibrationController" for content and binds the five operations that no code calls
    /// ("VibrationController.PopVibration"...; the pattern takes an array of ms) for UI controls.
    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Haptics* haptics() const;
};
