#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {

using jr::Input;
using jr::TouchPhase;
using jr::Vec2;
using Frame = std::function<void(Input&)>;

// The state a game should see once the last frame of a case has run; earlier frames just set the
// scene.
struct Expect {
    int touches;
    TouchPhase phase0; // checked when there is a touch
    // down and up are edges of the current frame, while held is the state after its last event. A
    // press and release in one frame therefore gives down and up without held.
    bool down, held, up;
    Vec2 mouse;
};

struct Case {
    const char* what;
    std::vector<Frame> frames; // each runs after begin_frame()
    Expect expect;
};

// Three distinct points, so a position shows which event set it.
const Vec2 A{100, 200}, B{300, 400}, C{350, 420};

// Leaves the last frame open: no begin_frame() follows it, so its edges and ended touches can
// still be read.
void run(Input& in, const std::vector<Frame>& frames) {
    for (const Frame& f : frames) {
        in.begin_frame();
        f(in);
    }
}

TEST(InputMapping, PhasesAndButtonZero) {
    // An empty frame still matters: its begin_frame() turns Began into Stationary and drops ended
    // touches.
    const Frame idle = [](Input&) {};
    const Frame touch_a = [](Input& in) { in.touch_down(0, A); };
    const Frame press_a = [](Input& in) { in.mouse_button(true, A); };
    // Rows with 0 touches carry Began as a filler, as the phase is not compared there.
    const std::vector<Case> cases = {
        {"touch began", {touch_a}, {1, TouchPhase::Began, true, true, false, A}},
        {"touch moved",
         {touch_a, [](Input& in) { in.touch_move(0, B); }},
         {1, TouchPhase::Moved, false, true, false, B}},
        {"touch held still", {touch_a, idle}, {1, TouchPhase::Stationary, false, true, false, A}},
        {"move to the same point is no move",
         {touch_a, [](Input& in) { in.touch_move(0, A); }},
         {1, TouchPhase::Stationary, false, true, false, A}},
        {"touch ended",
         {touch_a, [](Input& in) { in.touch_up(0, B); }},
         {1, TouchPhase::Ended, false, false, true, B}},
        {"ended touch gone next frame",
         {touch_a, [](Input& in) { in.touch_up(0, B); }, idle},
         {0, TouchPhase::Began, false, false, false, B}},
        {"touch cancelled: no release",
         {touch_a, [](Input& in) { in.touch_cancel(0); }},
         {1, TouchPhase::Cancelled, false, false, false, A}},
        {"cancelled touch gone next frame",
         {touch_a, [](Input& in) { in.touch_cancel(0); }, idle},
         {0, TouchPhase::Began, false, false, false, A}},
        {"mouse down, no touch", {press_a}, {0, TouchPhase::Began, true, true, false, A}},
        {"mouse held", {press_a, idle}, {0, TouchPhase::Began, false, true, false, A}},
        {"mouse dragged",
         {press_a, [](Input& in) { in.mouse_move(B); }},
         {0, TouchPhase::Began, false, true, false, B}},
        {"mouse up",
         {press_a, [](Input& in) { in.mouse_button(false, B); }},
         {0, TouchPhase::Began, false, false, true, B}},
        {"second finger does not move the mouse",
         {touch_a,
          [](Input& in) {
              // Finger 0 keeps index 0 and stays Stationary, and the pointer remains at A although
              // finger 1 went to B and C.
              in.touch_down(1, B);
              in.touch_move(1, C);
          }},
         {2, TouchPhase::Stationary, false, true, false, A}},
        {"first finger lifted, second still down: button up, no take-over",
         {touch_a, [](Input& in) { in.touch_down(1, B); }, [](Input& in) { in.touch_up(0, A); },
          [](Input& in) { in.touch_move(1, C); }},
         {1, TouchPhase::Moved, false, false, false, A}},
        {"real mouse ignored while a finger is down",
         {touch_a,
          [](Input& in) {
              // While a finger owns button 0, a mouse release must not end its press, nor a mouse
              // move shift the pointer from A.
              in.mouse_button(false, B);
              in.mouse_move(C);
          }},
         {1, TouchPhase::Stationary, false, true, false, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        run(in, c.frames);
        const Expect& e = c.expect;
        // ASSERT rather than EXPECT, so a wrong count stops the test before touch(0) is read from
        // a list that may be empty.
        ASSERT_EQ(in.touch_count(), e.touches);
        if (e.touches > 0) {
            EXPECT_EQ(in.touch(0).phase, e.phase0);
        }
        EXPECT_EQ(in.mouse_down(), e.down);
        EXPECT_EQ(in.mouse_held(), e.held);
        EXPECT_EQ(in.mouse_up(), e.up);
        EXPECT_EQ(in.mouse_position(), e.mouse);
    }
}

TEST(InputMapping, PressAndReleaseInOneFrameShowBothEdges) {
    Input in;
    in.begin_frame();
    in.touch_down(0, A);
    // Ended overwrites Began in the touch's phase, so mouse_down() is what still tells of the
    // press.
    in.touch_up(0, B);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouse_down());
    EXPECT_TRUE(in.mouse_up());
    EXPECT_FALSE(in.mouse_held());

    // The same with a mouse click on desktop.
    Input m;
    m.begin_frame();
    m.mouse_button(true, A);
    m.mouse_button(false, A);
    EXPECT_TRUE(m.mouse_down());
    EXPECT_TRUE(m.mouse_up());
    EXPECT_FALSE(m.mouse_held());
    EXPECT_EQ(m.touch_count(), 0);
}

TEST(InputMapping, FingerLiftedAndPressedAgainInOneFrameKeepsBoth) {
    Input in;
    in.begin_frame();
    in.touch_down(0, A);
    in.begin_frame();
    in.touch_up(0, A);
    // The lifted touch stays listed until the next begin_frame(), so the new press gets a second
    // entry with the same id 0 and the count is 2.
    in.touch_down(0, B);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(in.mouse_up());
    EXPECT_TRUE(in.mouse_down());
    in.begin_frame();
    in.touch_move(0, C); // reaches the live touch
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).position, C);
    // The delta runs from the new press at B, giving {50, 20}; measured from the old finger at A
    // it would be {250, 220}.
    EXPECT_EQ(in.touch(0).delta, C - B);
}

TEST(InputMapping, TouchesBeyondTheLimitAreDroppedAndOrderIsKept) {
    Input in;
    in.begin_frame();
    // Presses two fingers too many; the last two ids find no room.
    for (int id = 0; id < Input::kMaxTouches + 2; ++id) in.touch_down(id, Vec2(static_cast<float>(id), 0));
    EXPECT_EQ(in.touch_count(), Input::kMaxTouches);
    in.begin_frame();
    // The lifted finger leaves the list one frame later. The rest close up in order, so index 3
    // then holds id 4 instead of the last finger swapped into the gap.
    in.touch_up(3, Vec2(3, 0));
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), Input::kMaxTouches - 1);
    EXPECT_EQ(in.touch(2).id, 2);
    EXPECT_EQ(in.touch(3).id, 4);
}

// A press the UI claimed is invisible to the game from the claim to the frame after its release,
// for a finger and for the mouse; the UI still sees the release.
TEST(InputClaim, ClaimedPressIsHiddenUntilTheFrameAfterItsRelease) {
    struct Case {
        const char* what;
        Frame press, release;
    };
    const Case cases[] = {
        {"finger", [](Input& in) { in.touch_down(7, A); }, [](Input& in) { in.touch_up(7, B); }},
        {"mouse", [](Input& in) { in.mouse_button(true, A); }, [](Input& in) { in.mouse_button(false, B); }},
    };
    for (const Case& c : cases) {
        Input in;
        in.begin_frame();
        c.press(in);
        // The claim comes after the press in the same frame, so it has to hide an edge and a touch
        // that are already recorded.
        in.claim_press();
        EXPECT_FALSE(in.mouse_down() || in.mouse_held()) << c.what;
        EXPECT_EQ(in.touch_count(), 0) << c.what;
        in.begin_frame();
        EXPECT_FALSE(in.mouse_held()) << c.what << ": held, frame after the press";
        in.begin_frame();
        c.release(in);
        EXPECT_FALSE(in.mouse_up()) << c.what << ": the game saw the release";
        EXPECT_TRUE(in.claimed_press_ended()) << c.what;
        EXPECT_EQ(in.touch_count(), 0) << c.what;
        in.begin_frame();
        EXPECT_FALSE(in.press_claimed()) << c.what << ": the claim outlived its press";
        // Presses the same finger id or mouse button again, which fails if the claim clings to the
        // id instead of the single press.
        c.press(in);
        EXPECT_TRUE(in.mouse_down() && in.mouse_held()) << c.what << ": the next press is the game's";
    }
}

TEST(InputClaim, OtherFingersStayVisibleAndAQuickTapIsClaimedWhole) {
    Input in;
    in.begin_frame();
    in.touch_down(1, A);
    // Takes finger 1, which holds button 0 at this moment; finger 2 arrives later and is not part
    // of the claim.
    in.claim_press();
    in.touch_down(2, B);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).id, 2);
    EXPECT_EQ(in.touch(0).position, B);
    in.begin_frame();
    // Finger 2 is still down but does not take over button 0. Finger 3, pressed after the release,
    // does, and ending the claim must not take its press along.
    in.touch_up(1, A);
    in.touch_down(3, C); // becomes button 0 in the frame the claimed finger lifts
    in.begin_frame();
    EXPECT_FALSE(in.press_claimed());
    EXPECT_TRUE(in.mouse_held()) << "finger 3's press belongs to the game";
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touch(0).id, 2);
    EXPECT_EQ(in.touch(1).id, 3);

    Input tap;
    tap.begin_frame();
    tap.touch_down(4, A);
    tap.touch_up(4, A);
    // The finger is already up here, yet the claim still catches the press because it began in
    // this frame.
    tap.claim_press();
    EXPECT_FALSE(tap.mouse_down() || tap.mouse_up());
    EXPECT_EQ(tap.touch_count(), 0);
    EXPECT_TRUE(tap.claimed_press_ended());

    Input idle;
    idle.begin_frame();
    // If this claim stuck, it could swallow a later press that the UI never asked for.
    idle.claim_press();
    EXPECT_FALSE(idle.press_claimed()) << "nothing to claim without a press";
}

TEST(InputClaim, AKeptFingerIsLeftOutUntilItLiftsTheOthersStay) {
    Input in;
    in.begin_frame();
    in.touch_down(1, A); // button 0, the game's
    in.touch_down(2, B);
    in.keep_touch(2);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).id, 1);
    EXPECT_TRUE(in.mouse_held()) << "the first finger still plays";
    in.begin_frame();
    in.touch_move(2, C);
    in.touch_down(3, C);
    ASSERT_EQ(in.touch_count(), 2) << "the kept finger moving is not seen";
    EXPECT_EQ(in.touch(1).id, 3);
    in.begin_frame();
    in.touch_up(2, C);
    EXPECT_EQ(in.touch_count(), 2) << "nor its release";
    in.begin_frame();
    in.touch_down(2, A); // the same finger again: a new press, the game's
    EXPECT_EQ(in.touch_count(), 3);
    in.keep_touch(9); // no such finger: nothing kept
    EXPECT_EQ(in.touch_count(), 3);
}

} // namespace
