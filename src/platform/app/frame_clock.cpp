#include "platform/app/frame_clock.h"

namespace jr {

float FrameClock::tick(double now) {
    const double elapsed = now - last_;
    const bool fresh = !started_;
    last_ = now;
    started_ = true;
    if (fresh) return kNominal;
    if (!(elapsed > 0)) return 0.0f;
    return elapsed < kLongest ? static_cast<float>(elapsed) : kLongest;
}

} // namespace jr
