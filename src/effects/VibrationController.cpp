#include "effects/VibrationController.h"

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/haptics.h"
#include "platform/ui/operations.h"

namespace {
constexpr int kPlayOnce = -1; // repeat index of a pattern that does not repeat
} // namespace

void VibrationController::on_create() {
    _ = this;
}

void VibrationController::on_start() {
    if (jr::Haptics* h = haptics()) h->initialize();
}

jr::Haptics* VibrationController::haptics() const {
    return scene().service<jr::Haptics>();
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
    r.add<VibrationController>("VibrationController");
    auto& ops = jr::Operations::instance();
    auto bind = [&ops](const char* name, void (VibrationController::*fn)()) {
        ops.bind(name, [fn](const nlohmann::json&) {
            if (VibrationController* vc = _.get()) (vc->*fn)();
        });
    };
    bind("VibrationController.VibrateDeafault", &VibrationController::VibrateDeafault);
    bind("VibrationController.PopVibration", &VibrationController::PopVibration);
    bind("VibrationController.PeekVibration", &VibrationController::PeekVibration);
    bind("VibrationController.NopeVibration", &VibrationController::NopeVibration);
    ops.bind("VibrationController.AndroidCustomVibrationPattern", [](const nlohmann::json& arg) {
        std::vector<std::int64_t> pattern;
        bool ok = arg.is_array();
        for (const auto& v : arg) ok = ok && v.is_number_integer();
        if (!ok) {
            jr::warn("VibrationController.AndroidCustomVibrationPattern needs an array of milliseconds as "
                     "its argument");
            return;
        }
        for (const auto& v : arg) pattern.push_back(v.get<std::int64_t>());
        if (VibrationController* vc = _.get()) vc->AndroidCustomVibrationPattern(pattern);
    });
}
