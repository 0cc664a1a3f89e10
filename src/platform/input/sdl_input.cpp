/*
 * Translates single SDL events into calls on Input, converting positions to bottom-left pixels on
 * the way. Each event is handled on its own and nothing is kept between calls; the list of touches
 * lives in Input. Losing focus and entering the background share one path that cancels the touches
 * still in progress.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

namespace jr {
namespace {

void cancel_all(Input& in) {
    // touch_cancel leaves the entry in place, so the index walk stays valid.
    for (int i = 0; i < in.touch_count(); ++i) {
        const Touch& t = in.touch(i);
        // Touches that have already ended or been cancelled can still be in the list, and they
        // must not be cancelled again.
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) in.touch_cancel(t.id);
    }
}

} // namespace

void feed_sdl_event(const SDL_Event& e, Input& in, int window_w, int window_h, float px_per_point) {
    const float w = static_cast<float>(window_w), h = static_cast<float>(window_h);
    // On a 1080 x 1920 drawable, a finger at (0.25, 0.25) lands at pixel (270, 1440).
    auto finger_px = [&](const SDL_TouchFingerEvent& f) { return Vec2(f.x * w, (1.0f - f.y) * h); };
    auto mouse_px = [&](int x, int y) {
        // Points are scaled before the flip because h is in pixels: with h = 1600 and 2 pixels per
        // point, y = 100 gives 1600 - 200 = 1400.
        return Vec2(static_cast<float>(x) * px_per_point, h - static_cast<float>(y) * px_per_point);
    };
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // NOTE: Android's finger ids are small pointer indices; desktop drivers' fit an int too.
        const int id = static_cast<int>(e.tfinger.fingerId);
        const Vec2 p = finger_px(e.tfinger);
        if (e.type == SDL_FINGERDOWN)
            in.touch_down(id, p);
        else if (e.type == SDL_FINGERMOTION)
            in.touch_move(id, p);
        else
            in.touch_up(id, p);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        in.mouse_button(e.type == SDL_MOUSEBUTTONDOWN, mouse_px(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        in.mouse_move(mouse_px(e.motion.x, e.motion.y));
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancel_all(in);
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        cancel_all(in);
        return;
    default:
        return;
    }
}

} // namespace jr
