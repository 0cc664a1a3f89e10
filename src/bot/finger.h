#pragma once
// The bot's one finger (touch 0): presses, quick taps, drags that steer the cursor, lifts.
#include "platform/scene/math.h"

namespace jr {
class Input;
}

namespace bot {

class Finger {
  public:
    /// Presses at `at`; the finger comes up again at the next end_tap.
    void tap(jr::Input& input, jr::Vec2 at);
    /// Lifts a finger that tapped last frame; true when it did, and this frame is over for the bot.
    bool end_tap(jr::Input& input);
    void release(jr::Input& input);
    /// Keeps the finger down, pressing low in the middle of the screen if it was up.
    void hold(jr::Input& input, jr::Vec2 screen);
    /// Drags a held finger so that the steering cursor, now at `cursor_x`, heads for `goal_x`.
    void steer(jr::Input& input, jr::Vec2 screen, float cursor_x, float goal_x);

    jr::Vec2 at{0, 0};
    bool down = false;

  private:
    float in_flight_ = 0; // cursor travel of the drag sent last frame, not yet applied
    bool tap_up_ = false;
};

} // namespace bot
