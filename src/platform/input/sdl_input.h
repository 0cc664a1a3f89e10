#pragma once
// Turns SDL's window events into pointer input. Finger coordinates (0..1, y down) and mouse
// coordinates (window points, y down) become pixels with the origin at the bottom-left, y up.
// A finger is never counted twice: mouse events that SDL synthesises from touches and touches it
// synthesises from the mouse are dropped. When the app loses focus or goes to the background,
// every finger still down is cancelled.
//
//   in.begin_frame();
//   while (SDL_PollEvent(&e)) jr::feed_sdl_event(e, in, drawable_w, drawable_h, drawable_w /
//   float(window_w));
#include "platform/input/input.h"

union SDL_Event;

namespace jr {

/// Feeds one SDL event into `in`. `window_w` × `window_h` is the drawable size in pixels;
/// `px_per_point` is drawable pixels per window point (mouse events come in points).
void feed_sdl_event(const SDL_Event& e, Input& in, int window_w, int window_h, float px_per_point = 1);

} // namespace jr
