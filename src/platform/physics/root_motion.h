#pragma once
// What the physics world asks of an animation controller for root motion. While active, at the
// start of each physics step the body's horizontal velocity becomes root_speed() along the
// body's facing; vertical velocity stays the physics'.
namespace jr {

class RootMotionSource {
  public:
    virtual ~RootMotionSource() = default;
    /// The root-motion flag is on.
    virtual bool root_motion_active() const = 0;
    /// Forward speed of the current animation, units per second (clip root speed × play speed).
    virtual float root_speed() const = 0;
};

} // namespace jr
