#include "effects/VibrationController.h"

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/haptics.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace {
constexpr int kPlayOnce = -1; // repeat index of a pattern that does not repeat
} // namespace

void VibrationController::on_create() {
    _ = this;
}

void VibrationController::on_start() {
    if (const jr::PrefsStore* prefs = scene().service<jr::PrefsStore>())
        _b_Vibration = prefs->get_int(kPrefKey, 1) != 0;
    // NOTE: opened also while switched off, so that turning it on later needs nothing more.
    if (jr::Haptics* h = scene().service<jr::Haptics>()) h->initialize();
    show_switch();
}

jr::Haptics* VibrationController::haptics() const {
    // The one gate for vibration requests: callers test for nullptr, so the methods need no check
    // of the switch of their own.
    return _b_Vibration ? scene().service<jr::Haptics>() : nullptr;
}

void VibrationController::fn_Vibration(bool on) {
    _b_Vibration = on;
    if (jr::PrefsStore* prefs = scene().service<jr::PrefsStore>()) prefs->set_int(kPrefKey, on ? 1 : 0);
    show_switch();
    // The flag is already set, so this pulse passes haptics(); ahead of that assignment it would
    // be dropped when vibration had been off.
    if (on) AndroidCustomVibrationDuration(kSwitchPulseMs);
}

void VibrationController::show_switch() {
    if (jr::Label* text = _txt_Switch.get()) text->set_text(_b_Vibration ? "VIB ON" : "VIB OFF");
    if (jr::Image* face = _img_Switch.get()) face->color = _b_Vibration ? _col_On : _col_Off;
}

void VibrationController::VibrateDeafault() {
    if (jr::Haptics* h = haptics()) h->vibrate_default();
}

void VibrationController::PopVibration() {
    AndroidCustomVibrationDuration(50);
}

void VibrationController::PeekVibration() {
    AndroidCustomVibrationDuration(100);
}

void VibrationController::NopeVibration() {
    // The leading 0 is the off time a pattern starts with; without it the first 50 would be a
    // pause.
    static const std::vector<std::int64_t> kNope{0, 50, 50, 50};
    AndroidCustomVibrationPattern(kNope);
}

void VibrationController::AndroidCustomVibrationDuration(std::int64_t millisecconds) {
    if (jr::Haptics* h = haptics()) h->vibrate(millisecconds);
}

void VibrationController::AndroidCustomVibrationPattern(const std::vector<std::int64_t>& pattern) {
    if (jr::Haptics* h = haptics()) h->vibrate_pattern(pattern, kPlayOnce);
}

void VibrationController::register_type(jr::TypeRegistry& r) {
    // The vibrations have no argument and act on the one controller.
    const auto on_controller = [](void (VibrationController::*fn)()) {
        return [fn](const nlohmann::json&) {
            if (VibrationController* vc = _.get()) (vc->*fn)();
        };
    };
    r.add<VibrationController>("VibrationController")
        .field("_txt_Switch", &VibrationController::_txt_Switch)
        .field("_img_Switch", &VibrationController::_img_Switch)
        .field("_col_On", &VibrationController::_col_On)
        .field("_col_Off", &VibrationController::_col_Off)
        .operation("VibrateDeafault", on_controller(&VibrationController::VibrateDeafault))
        .operation("PopVibration", on_controller(&VibrationController::PopVibration))
        .operation("PeekVibration", on_controller(&VibrationController::PeekVibration))
        .operation("NopeVibration", on_controller(&VibrationController::NopeVibration))
        .operation("fn_Switch", on_controller(&VibrationController::fn_Switch))
        .operation("AndroidCustomVibrationPattern", [](const nlohmann::json& arg) {
            std::vector<std::int64_t> pattern;
            bool ok = arg.is_array();
            for (const auto& v : arg) ok = ok && v.is_number_integer();
            if (!ok) {
                jr::warn(
                    "VibrationController.AndroidCustomVibrationPattern needs an array of milliseconds as "
                    "its argument");
                return;
            }
            for (const auto& v : arg) pattern.push_back(v.get<std::int64_t>());
            if (VibrationController* vc = _.get()) vc->AndroidCustomVibrationPattern(pattern);
        });
}
