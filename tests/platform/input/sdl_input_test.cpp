/*
 * Builds SDL events by hand and passes them through feed_sdl_event() into an Input, so no window
 * or device is needed. The checks cover the change from SDL's top-left coordinates to pixels
 * counted from the bottom left, the scaling of mouse points, the dropping of events SDL makes up
 * from another device, and the cancelling of fingers when the window loses focus.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/sdl_input.h"

namespace {

using jr::Input;
using jr::TouchPhase;
using jr::Vec2;

// Finger coordinates are fractions of the window from 0 to 1, with y growing downward. The default
// device is an ordinary one, unlike SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse coordinates are whole window points, not fractions. The default which is a real mouse,
// unlike SDL_TOUCH_MOUSEID.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInput, FingersBecomePixelsFromTheBottomLeft) {
    Input in;
    in.begin_frame();
    jr::feed_sdl_event(finger(SDL_FINGERDOWN, 0.25f, 0.25f), in, 540, 960);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).id, 7);
    // x is 0.25 * 540 = 135; y is flipped, (1 - 0.25) * 960 = 720.
    EXPECT_EQ(in.touch(0).position, Vec2(135, 720));
    EXPECT_TRUE(in.mouse_down());
    in.begin_frame();
    jr::feed_sdl_event(finger(SDL_FINGERMOTION, 0.5f, 1.0f), in, 540, 960);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, Vec2(270, 0));
    in.begin_frame();
    jr::feed_sdl_event(finger(SDL_FINGERUP, 0.5f, 1.0f), in, 540, 960);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouse_up());
}

TEST(SdlInput, MouseInWindowPointsIsScaledToDrawablePixels) {
    Input in;
    in.begin_frame();
    // A 540 × 960 point window on a 2× display: the drawable is 1080 × 1920.
    jr::feed_sdl_event(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 200), in, 1080, 1920, 2.0f);
    EXPECT_TRUE(in.mouse_down());
    // x is 100 * 2 = 200. y is scaled before the flip: 1920 - 200 * 2 = 1520.
    EXPECT_EQ(in.mouse_position(), Vec2(200, 1520));
    EXPECT_EQ(in.touch_count(), 0);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 0;
    // The bottom edge of the window in points: 960 * 2 = 1920, which flips to 0.
    move.motion.y = 960;
    jr::feed_sdl_event(move, in, 1080, 1920, 2.0f);
    EXPECT_EQ(in.mouse_position(), Vec2(0, 0));
}

TEST(SdlInput, NothingIsCountedTwice) {
    Input in;
    in.begin_frame();
    // What SDL synthesises: mouse events from a finger, touches from the mouse; and other buttons.
    jr::feed_sdl_event(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), in, 540, 960);
    // A touch that SDL derived from the mouse; counting it would add a finger to a press the mouse
    // event already reports.
    jr::feed_sdl_event(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID), in, 540, 960);
    jr::feed_sdl_event(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), in, 540, 960);
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.mouse_down());
    EXPECT_FALSE(in.mouse_held());
}

TEST(SdlInput, LosingFocusCancelsTheFingersDown) {
    Input in;
    in.begin_frame();
    jr::feed_sdl_event(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), in, 540, 960);
    jr::feed_sdl_event(finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2), in, 540, 960);
    in.begin_frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No finger-up events are sent, so without the cancel both touches would stay down.
    jr::feed_sdl_event(lost, in, 540, 960);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Cancelled);
    // Neither held nor released: a cancelled press ends without the up edge, so code that acts on
    // release does not fire.
    EXPECT_FALSE(in.mouse_held());
    EXPECT_FALSE(in.mouse_up());
}

} // namespace
