#pragma once
// Frame times of the windowed loop, from a clock in seconds. A pause (the window hidden, the app
// in the background) stops the loop; the first frame after it reads as one nominal frame, so the
// game's clocks do not jump by the length of the pause. A frame that took long (the process
// stalled, swapped out, stopped in a debugger) counts as a few frames at most, as engines do, so
// the runner does not leap through what lay ahead.
//
//   jr::FrameClock clock;
//   each frame: float dt = clock.tick(seconds_now());
//   hidden:     clock.pause();   ... wait ...   back: the next tick() reads kNominal
namespace jr {

class FrameClock {
  public:
    /// What the first frame, and the first after a pause, reads, seconds.
    static constexpr float kNominal = 1.0f / 60.0f;
    /// The longest a frame reads, seconds: four nominal frames.
    static constexpr float kLongest = 4 * kNominal;

    /// Seconds since the previous tick, at most kLongest (kNominal for the first one and the first
    /// after a pause; never negative, should the clock step back).
    float tick(double now);
    /// The loop stops stepping the game until the next tick.
    void pause() { started_ = false; }

  private:
    double last_ = 0;
    bool started_ = false;
};

} // namespace jr
