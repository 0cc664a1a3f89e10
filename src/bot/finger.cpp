#include "bot/finger.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace bot {
namespace {
constexpr float kCursorStep = 0.15f; // most cursor travel per frame, as a quick drag
}

void Finger::tap(jr::Input& input, jr::Vec2 where) {
    if (down) input.touch_up(0, at);
    at = where;
    input.touch_down(0, at);
    down = true;
    tap_up_ = true;
}

bool Finger::end_tap(jr::Input& input) {
    // A pending tap ends one frame after it began, as a quick finger would.
    if (!tap_up_) return false;
    input.touch_up(0, at);
    tap_up_ = false;
    down = false;
    return true;
}

void Finger::release(jr::Input& input) {
    if (down) input.touch_up(0, at);
    down = false;
}

void Finger::hold(jr::Input& input, jr::Vec2 screen) {
    if (!down) {
        in_flight_ = 0;
        // Press low on the screen, in the middle, with room to drag both ways.
        at = {screen.x * 0.5f, screen.y * 0.25f};
        input.touch_down(0, at);
        down = true;
    }
}

void Finger::steer(jr::Input& input, jr::Vec2 screen, float cursor_x, float goal_x) {
    // NOTE: the joystick hands a drag to the cursor one frame later, so last frame's drag is still on
    // its way: counting it keeps the cursor from overshooting by twice its step.
    const float expected = cursor_x + in_flight_;
    in_flight_ = 0;
    // The cursor moves five units per screen width dragged.
    const float d = std::clamp(goal_x - expected, -kCursorStep, kCursorStep);
    if (std::fabs(d) < 0.005f) return;
    at.x += d / 5.0f * screen.x;
    // Keep the finger on the screen: lift and press again nearer the middle when it runs out.
    if (at.x < 4 || at.x > screen.x - 4) {
        input.touch_up(0, at);
        down = false;
        return;
    }
    input.touch_move(0, at);
    in_flight_ = d;
}

} // namespace bot
