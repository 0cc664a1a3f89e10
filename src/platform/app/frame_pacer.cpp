#include "platform/app/frame_pacer.h"

namespace jr {

double FramePacer::wait_after(double now) {
    next_ = started_ ? next_ + period_ : now + period_;
    started_ = true;
    // NOTE: a frame that ran long (or a stall, or a clock that stepped) restarts the count at now:
    // catching up would run the frames after it back to back.
    if (next_ < now || next_ > now + period_) next_ = now + (next_ < now ? 0 : period_);
    return next_ > now ? next_ - now : 0;
}

} // namespace jr
