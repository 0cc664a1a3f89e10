#include "soak/monkey.h"

#include <algorithm>

#include "platform/input/input.h"

namespace soak_test {

void Monkey::drive(jr::Scene&, jr::Input& input, std::uint64_t) {
    // Per-frame chances: holds last about half a second, pauses about as long; the second finger
    // is rare and short.
    step(main_, input, 0.03f, 0.03f);
    step(second_, input, 0.002f, 0.05f);
}

void Monkey::step(Finger& f, jr::Input& input, float press, float release) {
    const float w = static_cast<float>(input.screen_width()), h = static_cast<float>(input.screen_height());
    if (!f.down) {
        if (uniform(0, 1) >= press) return;
        f.at = {uniform(0, w), uniform(0, h)};
        input.touch_down(f.id, f.at);
        f.down = true;
        ++presses_;
        return;
    }
    const float roll = uniform(0, 1);
    if (roll < release * 0.1f) {
        input.touch_cancel(f.id);
        f.down = false;
    } else if (roll < release) {
        input.touch_up(f.id, f.at);
        f.down = false;
    } else if (roll < 0.6f) {
        // Drags of up to a tenth of the screen per frame, now and then off its edge.
        f.at.x = std::clamp(f.at.x + uniform(-0.1f, 0.1f) * w, -20.0f, w + 20.0f);
        f.at.y = std::clamp(f.at.y + uniform(-0.1f, 0.1f) * h, -20.0f, h + 20.0f);
        input.touch_move(f.id, f.at);
    }
}

} // namespace soak_test
