#pragma once
// Paces a loop that the display does not pace (no vsync): after each frame it says how long to
// sleep so that frames start one display refresh apart, instead of drawing as fast as the machine
// can. A loop that falls behind starts its next frame at once and counts from there, never
// hurrying to catch up.
//
//   jr::FramePacer pacer(1.0 / 60);
//   after each frame: sleep(pacer.wait_after(seconds_now()));
namespace jr {

class FramePacer {
  public:
    /// Frames `period` seconds apart (60 Hz when the refresh rate is unknown).
    explicit FramePacer(double period) : period_(period > 0 ? period : kDefaultPeriod) {}

    static constexpr double kDefaultPeriod = 1.0 / 60;

    /// A frame ended at `now` (seconds): how long to wait before the next one begins.
    double wait_after(double now);
    double period() const { return period_; }

  private:
    double period_;
    double next_ = 0; // when the next frame is due
    bool started_ = false;
};

} // namespace jr
