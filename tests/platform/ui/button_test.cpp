#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace {

using jr::Vec2;

// A 540 × 960 screen (the canvas at half scale) with a 200 × 100 pixel button in its middle.
class Click : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.set_service(&input);
        jr::TypeRegistry::instance().bind(
            "test.click", [this](const nlohmann::json& a) { calls.push_back("click " + a.dump()); });
        jr::TypeRegistry::instance().bind("test.down",
                                          [this](const nlohmann::json&) { calls.push_back("down"); });
        jr::TypeRegistry::instance().bind("test.up",
                                          [this](const nlohmann::json&) { calls.push_back("up"); });
        jr::TypeRegistry::instance().bind(
            "test.edit", [this](const nlohmann::json& a) { calls.push_back("edit " + a.dump()); });
        canvas_obj.add<jr::Canvas>();
        group.add<jr::UIGroup>();
        button_obj.add<jr::UIRect>().size = {400, 200};
        button_obj.add<jr::Panel>();
        button.on_click.name = "test.click";
        button.argument = 3;
    }

    // The mouse state has to be set between begin_frame and the scene's frame, so that the scene
    // sees it as news of this frame.
    void frame(bool down, Vec2 at) {
        input.begin_frame();
        input.mouse_button(down, at);
        scene.frame(1.0f / 60);
    }
    void press_release(Vec2 down, Vec2 up) {
        frame(true, down);
        frame(false, up);
    }

    // kEdge is the exact corner of the button, which still counts as inside.
    static constexpr Vec2 kInside{270, 480}, kEdge{370, 530}, kOutside{100, 100};
    // Members are initialised in declaration order, so the scene must stay above the object
    // references created from it, and each parent above its child.
    jr::Scene scene;
    jr::Input input;
    std::vector<std::string> calls;
    jr::SceneObject& canvas_obj = scene.create("Canvas");
    jr::SceneObject& group = scene.create("Group", &canvas_obj);
    jr::SceneObject& button_obj = scene.create("Button", &group);
    jr::Button& button = button_obj.add<jr::Button>();
};

TEST_F(Click, NeedsPressAndReleaseInside) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool one_frame;
        bool clicks;
    };
    const Case cases[] = {
        {"press and release inside", kInside, kInside, false, true},
        {"on the edge", kEdge, kEdge, false, true},
        {"press and release within one frame", kInside, kInside, true, true},
        {"dragged out before the release", kInside, kOutside, false, false},
        {"pressed outside, released inside", kOutside, kInside, false, false},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Both events arrive before the scene runs once. A button that looked only at the final
        // mouse state would see it up and miss the click.
        if (c.one_frame) {
            input.begin_frame();
            input.mouse_button(true, c.down);
            input.mouse_button(false, c.up);
            scene.frame(1.0f / 60);
        } else {
            press_release(c.down, c.up);
        }
        EXPECT_EQ(calls, c.clicks ? std::vector<std::string>{"click 3"} : std::vector<std::string>{})
            << c.what;
    }
}

// The up operation belongs to the press, not to the pointer's place: a release outside runs it
// without a click. On a full click the order is down, up, click.
TEST_F(Click, PressAndReleaseOperationsRunWhereverTheReleaseHappens) {
    button.on_down.name = "test.down";
    button.on_up.name = "test.up";
    frame(true, kInside);
    EXPECT_TRUE(button.pressed());
    frame(false, kOutside);
    EXPECT_FALSE(button.pressed());
    press_release(kInside, kInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "down", "up", "click 3"}));
}

TEST_F(Click, HiddenBlockedOrDisabledButtonsDoNotClick) {
    group.set_active(false); // an inactive group
    press_release(kInside, kInside);
    group.set_active(true);

    button.interactable = false;
    press_release(kInside, kInside);
    button.interactable = true;

    // A panel drawn over the button takes the press.
    auto& cover = scene.create("Cover", &canvas_obj);
    // At half scale this is 1000 × 2000 pixels, more than the whole screen, so it covers the
    // button wherever it is pressed.
    cover.add<jr::UIRect>().size = {2000, 4000};
    cover.add<jr::Image>();
    press_release(kInside, kInside);
    // One check covers the three attempts above, since any click among them would have left an
    // entry.
    EXPECT_TRUE(calls.empty());

    cover.set_active(false); // hidden again: the button is back on top
    press_release(kInside, kInside);
    EXPECT_EQ(calls, std::vector<std::string>{"click 3"});
}

TEST_F(Click, ReleaseAfterTheButtonWasHiddenDoesNotClick) {
    frame(true, kInside);
    // No frame runs while the group is hidden, so the deactivation itself has to drop the press.
    // The release is inside a visible button again and would otherwise click.
    group.set_active(false);
    group.set_active(true);
    frame(false, kInside);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Click, InputFieldTakesTypingUntilAClickElsewhere) {
    auto& field_obj = scene.create("Field", &canvas_obj);
    auto& fr = field_obj.add<jr::UIRect>();
    // The anchor puts the field's centre at 0.5 × 540 = 270 and 0.2 × 960 = 192, the point clicked
    // below.
    fr.set_anchor({0.5f, 0.2f});
    fr.size = {400, 100};
    auto& field = field_obj.add<jr::InputField>();
    field.on_end_edit.name = "test.edit";
    field.max_length = 3;

    frame(true, {270, 192});
    frame(false, {270, 192});
    ASSERT_EQ(jr::InputField::focused(), &field);
    field.type("1");
    field.type("23");
    // The text is already "123", three characters long, so this one is dropped; erasing the last
    // then leaves "12".
    field.type("4"); // over the limit
    field.erase_last();
    EXPECT_EQ(field.text(), "12");

    press_release(kInside, kInside); // the button: the edit ends first
    EXPECT_EQ(jr::InputField::focused(), nullptr);
    // The edit must be reported before the click, so that the button's operation can rely on the
    // finished text. The inner quotes come from dumping a JSON string.
    EXPECT_EQ(calls, (std::vector<std::string>{"edit \"12\"", "click 3"}));
}

// Reads the pointer after the canvas in each frame, as the joystick and the player do.
class PointerReader final : public jr::Behaviour {
  public:
    void on_frame() override {
        const jr::Input* in = scene().service<jr::Input>();
        // Adds up over frames, because a press or release shows for a single frame and would be
        // lost if only the last were kept.
        saw = saw || in->mouse_down() || in->mouse_held() || in->mouse_up() || in->touch_count() > 0;
    }
    bool saw = false;
};

TEST_F(Click, AButtonKeepsItsPressAndClicksUnseenByTheGame) {
    auto& reader = scene.create("Reader").add<PointerReader>();
    struct Case {
        const char* what;
        std::function<void()> tap;
        Vec2 at;
    };
    const Case cases[] = {
        {"mouse", [&] { press_release(kInside, kInside); }, kInside},
        {"finger, over several frames",
         [&] {
             input.begin_frame();
             input.touch_down(5, kInside);
             scene.frame(1.0f / 60);
             input.begin_frame();
             scene.frame(1.0f / 60);
             input.begin_frame();
             input.touch_up(5, kInside);
             scene.frame(1.0f / 60);
         },
         kInside},
        {"finger, down and up within one frame",
         [&] {
             input.begin_frame();
             input.touch_down(6, kInside);
             input.touch_up(6, kInside);
             scene.frame(1.0f / 60);
         },
         kInside},
    };
    for (const Case& c : cases) {
        calls.clear();
        reader.saw = false;
        c.tap();
        frame(false, c.at);
        EXPECT_EQ(calls, std::vector<std::string>{"click 3"}) << c.what;
        EXPECT_FALSE(reader.saw) << c.what << ": the game saw the button's press";
    }
    press_release(kOutside, kOutside);
    EXPECT_TRUE(reader.saw) << "a press beside the button is the game's";
}

TEST_F(Click, EveryPressThatLandsOnTheUIIsKeptFromTheGame) {
    auto& reader = scene.create("Reader").add<PointerReader>();
    auto place = [&](const char* name, Vec2 ref_offset) -> jr::SceneObject& {
        jr::SceneObject& o = scene.create(name, &group);
        auto& r = o.add<jr::UIRect>();
        r.size = {400, 200};
        r.position = ref_offset;
        return o;
    };
    place("Shade", {0, 600}).add<jr::Image>();         // a bare panel: drawn at (270, 780)
    place("Field", {0, -600}).add<jr::InputField>();   // at (270, 180)
    jr::SceneObject& off = place("Locked", {0, -300}); // at (270, 330)
    off.add<jr::Image>();
    off.add<jr::Button>().interactable = false;
    place("Caption", {0, 300}).add<jr::Label>().set_text("hi"); // at (270, 630): text takes no press
    const struct {
        const char* what;
        Vec2 at;
        bool game_sees;
    } cases[] = {
        {"a button", kInside, false},
        {"a bare panel", {270, 780}, false},
        {"an input field", {270, 180}, false},
        {"a button that is not interactable", {270, 330}, false},
        {"a caption with nothing behind it", {270, 630}, true},
        {"nothing", kOutside, true},
    };
    for (const auto& c : cases) {
        reader.saw = false;
        frame(true, c.at);
        frame(true, c.at); // held
        frame(true, c.at + Vec2(40, 0));
        frame(false, c.at + Vec2(40, 0));
        EXPECT_EQ(reader.saw, c.game_sees) << c.what;
        jr::InputField::end_edit();
    }
}

// Notes which fingers the game saw, read after the canvas as the joystick reads them.
class FingerReader final : public jr::Behaviour {
  public:
    void on_frame() override {
        const jr::Input* in = scene().service<jr::Input>();
        for (int i = 0; i < in->touch_count(); ++i) seen.push_back(in->touch(i).id);
    }
    std::vector<int> seen;
};

TEST_F(Click, ASecondFingerOnTheUIIsNotTheGamesEither) {
    auto& reader = scene.create("Reader").add<FingerReader>();
    auto step = [&](auto&& events) {
        input.begin_frame();
        events();
        scene.frame(1.0f / 60);
    };
    step([&] { input.touch_down(1, kOutside); }); // steering on the game
    step([&] { input.touch_down(2, kInside); });  // a second finger on the button
    step([&] { input.touch_move(2, kInside + Vec2(30, 0)); });
    step([&] { input.touch_up(2, kInside + Vec2(30, 0)); });
    step([] {});
    step([&] { input.touch_down(3, kOutside + Vec2(10, 0)); }); // and one on the game
    for (int id : reader.seen) EXPECT_NE(id, 2) << "the game saw the finger on the button";
    EXPECT_NE(std::find(reader.seen.begin(), reader.seen.end(), 1), reader.seen.end());
    EXPECT_NE(std::find(reader.seen.begin(), reader.seen.end(), 3), reader.seen.end());
    EXPECT_TRUE(calls.empty()) << "only the first finger presses controls";
}

} // namespace
