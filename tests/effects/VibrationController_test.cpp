#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/VibrationController.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/haptics.h"
#include "platform/ui/operations.h"

namespace {

using Kind = jr::HapticRequest::Kind;

TEST(VibrationController, EachOperationAsksTheHapticsPackageForItsVibration) {
    jr::Scene scene;
    jr::Haptics haptics;
    scene.set_service<jr::Haptics>(&haptics);
    auto& vc = scene.create("Haptics").add<VibrationController>();
    EXPECT_EQ(VibrationController::_.get(), &vc);

    vc.AndroidCustomVibrationDuration(25);
    EXPECT_FALSE(haptics.is_initialized()) << "the package opens before the first frame, not at creation";
    scene.frame(1.0f / 60);
    ASSERT_TRUE(haptics.is_initialized());
    EXPECT_TRUE(haptics.requests().empty()) << "a request before the package opened is dropped";

    // clang-format off
    const struct {
        const char* name;
        std::function<void()> call;
        jr::HapticRequest want;
    } cases[] = {
        {"VibrateDeafault", [&] { vc.VibrateDeafault(); }, {Kind::Default, 0, {}, -1}},
        {"PopVibration", [&] { vc.PopVibration(); }, {Kind::Once, 50, {}, -1}},
        {"PeekVibration", [&] { vc.PeekVibration(); }, {Kind::Once, 100, {}, -1}},
        {"NopeVibration", [&] { vc.NopeVibration(); }, {Kind::Pattern, 0, {0, 50, 50, 50}, -1}},
        {"AndroidCustomVibrationDuration", [&] { vc.AndroidCustomVibrationDuration(700); }, {Kind::Once, 700, {}, -1}},
        {"AndroidCustomVibrationPattern", [&] { vc.AndroidCustomVibrationPattern({10, 20, 30}); },
         {Kind::Pattern, 0, {10, 20, 30}, -1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        haptics.clear_requests();
        c.call();
        EXPECT_EQ(haptics.requests(), std::vector<jr::HapticRequest>{c.want}) << c.name;
    }
}

TEST(VibrationController, UiControlsReachTheUncalledOperationsByName) {
    jr::Scene scene;
    jr::Haptics haptics;
    scene.set_service<jr::Haptics>(&haptics);
    scene.create("Haptics").add<VibrationController>();
    scene.frame(1.0f / 60);
    VibrationController::register_type(jr::TypeRegistry::instance());
    const auto& ops = jr::Operations::instance();
    for (const char* name : {"VibrationController.VibrateDeafault", "VibrationController.PopVibration",
                             "VibrationController.PeekVibration", "VibrationController.NopeVibration"})
        EXPECT_TRUE(ops.call(name)) << name;
    ops.call("VibrationController.AndroidCustomVibrationPattern", nlohmann::json::array({0, 30, 20, 30}));
    ops.call("VibrationController.AndroidCustomVibrationPattern", "buzz"); // not a pattern: ignored
    ASSERT_EQ(haptics.requests().size(), 5u);
    EXPECT_EQ(haptics.requests()[1], (jr::HapticRequest{Kind::Once, 50, {}, -1}));
    EXPECT_EQ(haptics.requests()[4], (jr::HapticRequest{Kind::Pattern, 0, {0, 30, 20, 30}, -1}));
}

TEST(VibrationController, WithoutAHapticsServiceNothingFails) {
    jr::Scene scene;
    auto& vc = scene.create("Haptics").add<VibrationController>();
    scene.frame(1.0f / 60);
    vc.VibrateDeafault();
    vc.NopeVibration();
    vc.AndroidCustomVibrationDuration(500);
    SUCCEED();
}

} // namespace
