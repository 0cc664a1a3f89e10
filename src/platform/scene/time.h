#pragma once
// Game time. Frame time is the unscaled frame time × time scale, clamped to max_frame_time; inside
// a physics step it reads as the step length. Time scale and step length may change at any moment;
// a new step length applies from the next step.
//
// Paused, the game's time stands still from the next frame on, whatever the time scale: frame
// time reads 0, the scaled clock stops, no physics step runs (so no contact or trigger reports)
// and nothing waiting for seconds of game time comes due. The unscaled clock runs on, for what
// must move while the game waits (a panel's fade).
namespace jr {

class Time {
  public:
    /// Scaled frame time (or the step length inside a physics step), seconds.
    float delta() const { return in_step_ ? step_ : delta_; }
    float unscaled_delta() const { return unscaled_delta_; }
    /// Scaled clock, seconds since the scene started.
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return scale_; }
    void set_time_scale(float s) { scale_ = s < 0 ? 0 : s; }
    /// Physics step length, seconds of scaled time.
    float step_length() const { return step_; }
    void set_step_length(float s) { step_ = s > 1e-5f ? s : 1e-5f; }
    bool in_physics_step() const { return in_step_; }
    /// The game's time stands still (see above); independent of the time scale.
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }

    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  private:
    friend class Scene;
    float delta_ = 0;
    float unscaled_delta_ = 0;
    double time_ = 0;
    double unscaled_time_ = 0;
    float scale_ = 1;
    float step_ = 0.02f;
    bool in_step_ = false;
    bool paused_ = false;
    double accumulator_ = 0;
};

} // namespace jr
