#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/JOY.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "support/class_state.h"
#include "support/expect_vec.h"

namespace {

using jr::Vec2;
using jr::Vec3;
using jr::test::expect_vec;

// Fixed frame length, so that the expected times and speeds can be written as multiples or
// fractions of it.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kW = 1000; // screen width in pixels, so 0.3 W is 300 px

// One frame of pointer input.
struct Ev {
    // Hold sends no event and leaves the finger resting where it was, while Nothing moves an idle
    // mouse. MouseDown and MouseHeld make the same call and differ only in how a sequence reads.
    enum Kind { Down, Move, Up, Cancel, Hold, MouseDown, MouseHeld, MouseUp, Nothing } kind;
    Vec2 px{0, 0}; // for Hold: where the finger rests; for Nothing: where the idle mouse is
};

class Joystick : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    /// A new scene with a new joystick, its class-level arrays cleared as in a new process.
    void fresh() {
        // The old scene is destroyed before the new one is made. The class state is cleared before
        // the new joystick is added, so that the joystick starts on empty arrays and its own
        // registration as the single instance is kept.
        scene.reset();
        scene.emplace();
        jr::test::forget_class_state();
        input = jr::Input();
        input.set_screen_size(static_cast<int>(kW), 2000);
        // The scene is given the address of the fixture's input, so feed_frame changes the very
        // object the joystick reads.
        scene->set_service<jr::Input>(&input);
        joy = &scene->create("Joy").add<JOY>();
    }

    void feed(const std::vector<Ev>& evs) {
        for (const Ev& e : evs) feed_frame(e);
    }
    void feed_frame(const Ev& e) {
        // Opens a new input frame before the event is entered, and the scene frame at the end then
        // lets the joystick see it. One Ev is thus exactly one frame.
        input.begin_frame();
        switch (e.kind) {
        case Ev::Down:
            input.touch_down(1, e.px);
            break;
        case Ev::Move:
            input.touch_move(1, e.px);
            break;
        case Ev::Up:
            input.touch_up(1, e.px);
            break;
        case Ev::Cancel:
            input.touch_cancel(1);
            break;
        case Ev::MouseDown:
        case Ev::MouseHeld:
            input.mouse_button(true, e.px);
            break;
        case Ev::MouseUp:
            input.mouse_button(false, e.px);
            break;
        case Ev::Nothing:
            input.mouse_move(e.px);
            break;
        case Ev::Hold:
            break;
        }
        scene->frame(kDt);
    }

    std::optional<jr::Scene> scene;
    jr::Input input;
    JOY* joy = nullptr;
};

TEST_F(Joystick, CreationSetsTheSingleInstance) {
    EXPECT_EQ(JOY::_.get(), joy);
}

TEST_F(Joystick, SlotZeroAfterEachKindOfEvent) {
    struct Case {
        // A sequence of frames and the state of slot 0 after its last one. start is left out where
        // the row does not check it.
        const char* name;
        std::vector<Ev> frames;
        bool began, touch, ended;
        Vec3 real, norm, delta, end;
        float time;
        std::optional<Vec3> start;
    };
    // Lengths are in screen widths on both axes: a drag from (100, 100) to (400, 500) is (300,
    // 400) px and gives (0.3, 0.4). Its length is 0.5, so the direction is (0.6, 0.8). In the
    // first frame a finger raises began alone, a mouse press raises began and touch together. The
    // time starts at 0 with the press and grows by one frame length per frame, even after the
    // release.
    const Vec3 o(0);
    // clang-format off
    const Case cases[] = {
        {"first frame of a touch", {{Ev::Down, {100, 200}}}, true, false, false, o, o, o, o, 0, Vec3(100, 200, 0)},
        {"first frame of a mouse press", {{Ev::MouseDown, {100, 200}}}, true, true, false, o, o, o, o, 0,
         Vec3(100, 200, 0)},
        {"held drag inside the dead zone",
         {{Ev::Down, {100, 200}}, {Ev::Move, {105, 200}}}, false, true, false,
         {0.005f, 0, 0}, o, {0.005f, 0, 0}, o, kDt, Vec3(100, 200, 0)},
        {"drag of 0.3 W right and 0.4 W up",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}}, false, true, false,
         {0.3f, 0.4f, 0}, {0.6f, 0.8f, 0}, {0.3f, 0.4f, 0}, o, kDt, std::nullopt},
        {"still finger after a drag",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}, {Ev::Hold, {400, 500}}}, false, true, false,
         {0.3f, 0.4f, 0}, {0.6f, 0.8f, 0}, o, {0.6f, 0.8f, 0}, 2 * kDt, std::nullopt},
        {"release after a drag",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}, {Ev::Up, {400, 500}}}, false, false, true,
         o, o, o, {0.6f, 0.8f, 0}, 2 * kDt, std::nullopt},
        {"frame after the release",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}, {Ev::Up, {400, 500}}, {Ev::Nothing}}, false, false,
         false, o, o, o, {0.6f, 0.8f, 0}, 3 * kDt, std::nullopt},
        {"a new press clears the release direction",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}, {Ev::Up, {400, 500}}, {Ev::Down, {50, 60}}}, true,
         false, false, o, o, o, o, 0, Vec3(50, 60, 0)},
        {"cancelled touch raises no release",
         {{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}, {Ev::Cancel}}, false, false, false,
         o, o, o, {0.6f, 0.8f, 0}, 2 * kDt, std::nullopt},
        {"mouse drag then release",
         {{Ev::MouseDown, {100, 100}}, {Ev::MouseHeld, {400, 500}}, {Ev::MouseUp, {400, 500}}}, false, false,
         true, o, o, o, {0.6f, 0.8f, 0}, 2 * kDt, Vec3(100, 100, 0)},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Without a fresh start the release direction and time of one case would leak into the
        // next.
        fresh();
        feed(c.frames);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JOY::_b_Began[0], c.began);
        EXPECT_EQ(JOY::_b_Touch[0], c.touch);
        EXPECT_EQ(JOY::_b_Ended[0], c.ended);
        expect_vec(JOY::_v_Real[0], c.real, 1e-5f, "_v_Real");
        expect_vec(JOY::_v_Norm[0], c.norm, 1e-5f, "_v_Norm");
        expect_vec(JOY::_v_Delta[0], c.delta, 1e-5f, "_v_Delta");
        expect_vec(JOY::_v_End[0], c.end, 1e-5f, "_v_End");
        // The ground-plane copies put the screen's y on the world's z.
        expect_vec(joy->_v_3d_Real[0], {c.real.x, 0, c.real.y}, 1e-5f, "_v_3d_Real");
        // For example, a real drag of (0.3, 0.4, 0) becomes (0.3, 0, 0.4) here.
        expect_vec(joy->_v_3d_Norm[0], {c.norm.x, 0, c.norm.y}, 1e-5f, "_v_3d_Norm");
        expect_vec(joy->_v_3d_Delta[0], {c.delta.x, 0, c.delta.y}, 1e-5f, "_v_3d_Delta");
        expect_vec(joy->_v_3d_End[0], {c.end.x, 0, c.end.y}, 1e-5f, "_v_3d_End");
        EXPECT_NEAR(JOY::_f_Time[0], c.time, 1e-6f);
        if (c.start) expect_vec(JOY::_v_Start[0], *c.start, 1e-5f, "_v_Start");
        const Vec2 last = c.frames.back().px;
        // A cancel carries no position, so its px says nothing about where the pointer was last.
        // In the other cases _v_Lost follows the last position, including that of an idle mouse.
        if (c.frames.back().kind != Ev::Cancel) {
            expect_vec(JOY::_v_Lost[0], {last.x, last.y, 0}, 1e-5f, "_v_Lost");
        }
    }
}

TEST_F(Joystick, SpeedIsTheLastHeldMovementPerFrameTimeAndOutlivesTheRelease) {
    // The speed lags a frame behind: in the still frame it shows the move from 130 to 150, which
    // is 0.02 screen widths in 1/60 s, or 1.2 widths per second.
    feed({{Ev::Down, {100, 100}}, {Ev::Move, {130, 100}}, {Ev::Move, {150, 100}}, {Ev::Hold}});
    // The still frame measured the 20 px move of the frame before.
    expect_vec(JOY::_v_Speed[0], {0.02f / kDt, 0, 0}, 1e-5f, "speed of the last move");
    // The release measures the still frame before it, so the speed drops to 0, and the idle frames
    // that follow leave it there.
    feed({{Ev::Up, {150, 100}}});
    expect_vec(JOY::_v_Speed[0], {0, 0, 0}, 1e-5f, "the still frame moved nothing");
    feed({{Ev::Nothing}, {Ev::Nothing}});
    expect_vec(JOY::_v_Speed[0], {0, 0, 0}, 1e-5f, "kept after the release");

    fresh();
    // Here the finger is let go while moving: 30 px in one frame gives 0.03 / kDt, or 1.8 widths
    // per second, and the idle frame after the release does not clear it.
    feed({{Ev::Down, {100, 100}}, {Ev::Move, {130, 100}}, {Ev::Up, {160, 100}}, {Ev::Nothing}});
    expect_vec(JOY::_v_Speed[0], {0.03f / kDt, 0, 0}, 1e-5f, "measured at the release, then kept");
}

TEST_F(Joystick, HalvesOfTheScreenFeedSlotsOneAndTwo) {
    feed({{Ev::Down, {0.5f * kW, 100}}});
    EXPECT_TRUE(JOY::_b_Began[2]) << "the middle belongs to the right half";
    EXPECT_FALSE(JOY::_b_Began[1]);

    fresh();
    // The finger starts in the left half and slides over to the right. Slot 0 and slot 2 follow
    // it, while slot 1 gets no further events and stays touched with the 20 px drag it saw last.
    feed({{Ev::Down, {100, 100}}, {Ev::Move, {120, 100}}, {Ev::Move, {800, 100}}, {Ev::Hold}});
    EXPECT_TRUE(JOY::_b_Touch[0]);
    EXPECT_TRUE(JOY::_b_Touch[2]);
    EXPECT_TRUE(JOY::_b_Touch[1]) << "slot 1 keeps its state while no event falls in its half";
    expect_vec(JOY::_v_Real[1], {0.02f, 0, 0}, 1e-5f, "slot 1 frozen at its last event");
    // The release falls in the right half, so it ends slot 2 and leaves slot 1 touched.
    feed({{Ev::Up, {800, 100}}});
    EXPECT_TRUE(JOY::_b_Touch[1]);
    EXPECT_TRUE(JOY::_b_Ended[2]);
    // An idle pointer in the left half is enough to bring slot 1 up to date and clear its touch.
    feed({{Ev::Nothing, {10, 10}}}); // no touch: the idle mouse lies in the left half
    EXPECT_FALSE(JOY::_b_Touch[1]);
}

TEST_F(Joystick, ButtonFlagsOnlyForIndicesZeroToFour) {
    const struct {
        int index;
        bool raises;
    } cases[] = {{-1, false}, {0, true}, {4, true}, {5, false}};
    // Indices just outside the range on both sides must leave the flags alone, and the first and
    // last valid ones must raise their own flag.
    for (auto c : cases) {
        joy->_b_But = {};
        joy->fn_But_Dw(c.index);
        const bool any = std::find(joy->_b_But.begin(), joy->_b_But.end(), true) != joy->_b_But.end();
        EXPECT_EQ(any, c.raises) << c.index;
        // The cast below is valid only for an index in range; -1 would turn into a huge number.
        if (c.raises) {
            EXPECT_TRUE(joy->_b_But[static_cast<std::size_t>(c.index)]);
            joy->fn_But_Up(c.index);
            EXPECT_FALSE(joy->_b_But[static_cast<std::size_t>(c.index)]);
        }
    }
}

TEST_F(Joystick, ResetReloadsTheGameSceneAndTheSlotsOutliveIt) {
    // Starts at -1 so that the check for scene index 1 can succeed only if the loader was called.
    int loaded = -1;
    scene->set_scene_loader([&](jr::Scene& s, int index) {
        loaded = index;
        s.create("Joy").add<JOY>();
    });
    feed({{Ev::Down, {100, 100}}, {Ev::Move, {400, 500}}});
    // The reload destroys the old joystick, so it is watched through a Ref. The fixture's joy
    // pointer must not be used after that frame.
    const jr::Ref<JOY> old(joy);
    joy->fn_Reset();
    scene->frame(kDt); // the old joystick still sees the held finger, then the scene reloads
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(old);
    // The instance pointer now leads to the joystick the loader created.
    EXPECT_TRUE(JOY::_);
    // The touch in progress survives the reload, with its starting point, because the slots belong
    // to the class and not to the object.
    EXPECT_TRUE(JOY::_b_Touch[0]);
    expect_vec(JOY::_v_Start[0], {100, 100, 0}, 1e-5f, "_v_Start");
}

TEST_F(Joystick, UiControlsReachTheButtonsByOperationName) {
    JOY::register_type(jr::TypeRegistry::instance());
    const auto& ops = jr::TypeRegistry::instance();
    EXPECT_TRUE(ops.has_operation("JOY.fn_Reset"));
    ASSERT_TRUE(ops.call("JOY.fn_But_Dw", 3));
    EXPECT_TRUE(joy->_b_But[3]);
    ops.call("JOY.fn_But_Up", "3"); // not a number: ignored with a warning
    EXPECT_TRUE(joy->_b_But[3]);
    ops.call("JOY.fn_But_Up", 3);
    EXPECT_FALSE(joy->_b_But[3]);
}

TEST(JoystickButtonField, LoadsNamesAndNumbersAndNamesBadValues) {
    struct NoRefs : jr::RefResolver {
        jr::Result<jr::SceneObject*> object(std::string_view) const override {
            return jr::Error{"no objects"};
        }
        jr::Result<jr::Object*> asset(std::string_view, const std::type_info&) const override {
            return jr::Error{"no assets"};
        }
    } none;
    using Traits = jr::FieldTraits<JOY::en_But>;
    JOY::en_But b = JOY::en_But::Fire_1;
    EXPECT_EQ(Traits::load(b, "DiveRoll", none).error(), "");
    EXPECT_EQ(b, JOY::en_But::DiveRoll);
    EXPECT_EQ(Traits::load(b, 5, none).error(), "");
    EXPECT_EQ(b, JOY::en_But::Jump);
    EXPECT_EQ(Traits::dump(b), "Jump");
    EXPECT_NE(Traits::load(b, "Kick", none).error().find("Kick"), std::string::npos);
    EXPECT_NE(Traits::load(b, 6, none).error(), "");
    EXPECT_NE(Traits::load(b, true, none).error(), "");
    EXPECT_EQ(b, JOY::en_But::Jump) << "a bad value changes nothing";
}

} // namespace
