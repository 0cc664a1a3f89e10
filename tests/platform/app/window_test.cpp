/*
 * Pushes synthetic SDL events into the queue and checks how poll() turns them into the window's
 * asleep() state. Both tests use the one window held by jr::test::gl(), so its sleep state carries
 * over from event to event and from test to test. Each test therefore ends on an event that leaves
 * the window awake.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/app/window.h"
#include "platform/input/input.h"
#include "platform/render/gl_context.h"

namespace {

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event app_event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Whether the window reads as asleep after `e` was polled.
bool asleep_after(jr::Window& w, SDL_Event e) {
    // SDL_PushEvent() copies the event into SDL's queue, so passing the address of a local is
    // fine. The window only learns of it in poll() below.
    SDL_PushEvent(&e);
    jr::Input input;
    jr::WindowEvents events;
    w.poll(input, events);
    return w.asleep();
}

TEST(WindowSleep, HiddenMinimisedAndBackgroundSleepFocusLossDoesNot) {
    REQUIRE_GL();
    jr::Window& w = *jr::test::gl().window;
    struct Case {
        const char* what;
        SDL_Event event;
        bool asleep;
    };
    // The order matters, because every row starts from the state the row before left. Focus loss
    // expects true after "minimised" but false after "restored": it keeps the current state
    // instead of setting one.
    const Case cases[] = {
        {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), true},
        {"focus lost while minimised", window_event(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"restored", window_event(SDL_WINDOWEVENT_RESTORED), false},
        {"focus lost, still on screen", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"hidden", window_event(SDL_WINDOWEVENT_HIDDEN), true},
        {"exposed", window_event(SDL_WINDOWEVENT_EXPOSED), false},
        {"app to the background", app_event(SDL_APP_WILLENTERBACKGROUND), true},
        {"app in the background", app_event(SDL_APP_DIDENTERBACKGROUND), true},
        {"app back", app_event(SDL_APP_DIDENTERFOREGROUND), false},
    };
    for (const Case& c : cases) EXPECT_EQ(asleep_after(w, c.event), c.asleep) << c.what;
}

TEST(WindowSleep, WaitingReturnsForAPendingEventAndLeavesItToPoll) {
    REQUIRE_GL();
    jr::Window& w = *jr::test::gl().window;
    SDL_Event e = window_event(SDL_WINDOWEVENT_HIDDEN);
    SDL_PushEvent(&e);
    w.wait_for_event(60000); // would hang the test for a minute if it ignored the pending event
    jr::Input input;
    jr::WindowEvents events;
    w.poll(input, events);
    EXPECT_TRUE(w.asleep()) << "the event waited for was taken away from poll()";
    // Wakes the shared window again, as the hidden event above left it asleep.
    EXPECT_FALSE(asleep_after(w, window_event(SDL_WINDOWEVENT_SHOWN)));
}

} // namespace
