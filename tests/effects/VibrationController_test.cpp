#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/VibrationController.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/services/haptics.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/temp_dir.h"

namespace {

using Kind = jr::HapticRequest::Kind;

TEST(VibrationController, EachOperationAsksTheHapticsPackageForItsVibration) {
    jr::Scene scene;
    jr::Haptics haptics;
    scene.set_service<jr::Haptics>(&haptics);
    auto& vc = scene.create("Haptics").add<VibrationController>();
    EXPECT_EQ(VibrationController::_.get(), &vc);

    // Called before any frame has run, so this request must be lost; the check on the empty list
    // after the frame proves that it was not queued for later.
    vc.AndroidCustomVibrationDuration(25);
    EXPECT_FALSE(haptics.is_initialized()) << "the package opens before the first frame, not at creation";
    scene.frame(1.0f / 60);
    ASSERT_TRUE(haptics.is_initialized());
    EXPECT_TRUE(haptics.requests().empty()) << "a request before the package opened is dropped";

    // clang-format off
    const struct {
        // The name serves only the failure message. In `want`, a single pulse carries its length
        // in the second field and a pattern carries its list in the third: a call with 700 gives
        // Once with 700 and an empty list.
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
        // Cleared before each call, so comparing with a one-element list also proves that the call
        // made exactly one request.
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
    const auto& ops = jr::TypeRegistry::instance();
    for (const char* name : {"VibrationController.VibrateDeafault", "VibrationController.PopVibration",
                             "VibrationController.PeekVibration", "VibrationController.NopeVibration"})
        EXPECT_TRUE(ops.call(name)) << name;
    ops.call("VibrationController.AndroidCustomVibrationPattern", nlohmann::json::array({0, 30, 20, 30}));
    ops.call("VibrationController.AndroidCustomVibrationPattern", "buzz"); // not a pattern: ignored
    ASSERT_EQ(haptics.requests().size(), 5u);
    EXPECT_EQ(haptics.requests()[1], (jr::HapticRequest{Kind::Once, 50, {}, -1}));
    EXPECT_EQ(haptics.requests()[4], (jr::HapticRequest{Kind::Pattern, 0, {0, 30, 20, 30}, -1}));
}

// No service is set on the scene, so the calls have nowhere to send a request; getting to the end
// without a crash is the whole check.
TEST(VibrationController, WithoutAHapticsServiceNothingFails) {
    jr::Scene scene;
    auto& vc = scene.create("Haptics").add<VibrationController>();
    scene.frame(1.0f / 60);
    vc.VibrateDeafault();
    vc.NopeVibration();
    vc.AndroidCustomVibrationDuration(500);
    SUCCEED();
}

// The controller with its switch, over a preference store in `dir`.
struct SwitchScene {
    // The services are set and the image, label and colours filled in before the single frame at
    // the end, so the controller has them when that frame opens the package and shows the stored
    // state.
    explicit SwitchScene(const std::filesystem::path& dir) : prefs(dir) {
        scene.set_service<jr::Haptics>(&haptics);
        scene.set_service<jr::PrefsStore>(&prefs);
        jr::SceneObject& face = scene.create("Switch");
        vc._img_Switch = &face.add<jr::Image>();
        vc._txt_Switch = &scene.create("Text", &face).add<jr::Label>();
        vc._col_On = {0, 1, 0, 1};
        vc._col_Off = {0.5f, 0.5f, 0.5f, 1};
        scene.frame(1.0f / 60);
    }
    // Every operation once, then what reached the package.
    std::vector<jr::HapticRequest> all_six() {
        // Drops earlier requests, so the result holds what these six calls produced and nothing
        // else.
        haptics.clear_requests();
        vc.VibrateDeafault();
        vc.PopVibration();
        vc.PeekVibration();
        vc.NopeVibration();
        vc.AndroidCustomVibrationDuration(500);
        vc.AndroidCustomVibrationPattern({0, 30});
        return haptics.requests();
    }
    std::string text() const { return vc._txt_Switch->text(); }

    // Declaration order matters. `vc` is created from `scene`, so it must come after it, and
    // members are destroyed in reverse, so the scene goes before the services it points to.
    jr::PrefsStore prefs;
    jr::Haptics haptics;
    jr::Scene scene;
    VibrationController& vc = scene.create("Haptics").add<VibrationController>();
};

TEST(VibrationSwitch, OnByDefaultOffIsSilentAndTheChoiceOutlivesTheStore) {
    jr::test::TempDir dir;
    {
        SwitchScene s(dir.path());
        EXPECT_TRUE(s.vc.vibration_on()) << "no key stored: vibration stays on";
        EXPECT_FALSE(s.prefs.has_int(VibrationController::kPrefKey))
            << "nothing written for who never touches it";
        EXPECT_EQ(s.text(), "VIB ON");
        EXPECT_EQ(s.all_six().size(), 6u);

        s.haptics.clear_requests();
        s.vc.fn_Switch();
        EXPECT_FALSE(s.vc.vibration_on());
        EXPECT_EQ(s.text(), "VIB OFF");
        EXPECT_EQ(s.vc._img_Switch->color, s.vc._col_Off);
        EXPECT_TRUE(s.haptics.requests().empty()) << "turning it off must not buzz";
        EXPECT_TRUE(s.all_six().empty()) << "switched off, an operation reached the vibrator";
    }
    {
        SwitchScene s(dir.path()); // a relaunch: a new store over the same file
        EXPECT_FALSE(s.vc.vibration_on());
        EXPECT_EQ(s.text(), "VIB OFF");
        EXPECT_TRUE(s.haptics.is_initialized()) << "the package opens even while switched off";
        EXPECT_TRUE(s.all_six().empty());

        s.vc.fn_Switch();
        EXPECT_EQ(s.haptics.requests(),
                  (std::vector<jr::HapticRequest>{{Kind::Once, VibrationController::kSwitchPulseMs, {}, -1}}))
            << "turning it on gives one short pulse";
        EXPECT_EQ(s.text(), "VIB ON");
        EXPECT_EQ(s.vc._img_Switch->color, s.vc._col_On);
        EXPECT_EQ(s.prefs.get_int(VibrationController::kPrefKey, -1), 1);
    }
    {
        SwitchScene s(dir.path());
        EXPECT_TRUE(s.vc.vibration_on());
        EXPECT_EQ(s.all_six().size(), 6u);
    }
}

TEST(VibrationSwitch, AnyNonZeroStoredValueMeansOn) {
    jr::test::TempDir dir;
    // Naming the pair type in the first element fixes it for the list, which lets the others be
    // bare braces.
    for (const auto& [stored, on] : {std::pair{0, false}, {1, true}, {7, true}, {-1, true}}) {
        // The temporary store is gone at the end of this statement, before SwitchScene opens its
        // own over the same directory.
        jr::PrefsStore(dir.path()).set_int(VibrationController::kPrefKey, stored);
        SwitchScene s(dir.path());
        EXPECT_EQ(s.vc.vibration_on(), on) << stored;
    }
}

TEST(VibrationSwitch, TheCanvasSwitchReachesItByName) {
    jr::test::TempDir dir;
    SwitchScene s(dir.path());
    VibrationController::register_type(jr::TypeRegistry::instance());
    EXPECT_TRUE(jr::TypeRegistry::instance().call("VibrationController.fn_Switch"));
    EXPECT_FALSE(s.vc.vibration_on());
    EXPECT_EQ(s.prefs.get_int(VibrationController::kPrefKey, -1), 0);
}

} // namespace
