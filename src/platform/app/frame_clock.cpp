/*
 * Turns clock readings into frame times by remembering the last reading between ticks.
 */
#include "platform/app/frame_clock.h"

namespace jr {

float FrameClock::tick(double now) {
    const double elapsed = now - last_;
    const bool fresh = !started_;
    last_ = now;
    started_ = true;
    if (fresh) return kNominal;
    return elapsed > 0 ? static_cast<float>(elapsed) : 0.0f;
}

} // namespace jr
