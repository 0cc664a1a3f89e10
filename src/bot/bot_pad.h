#pragma once
// How the built-in player crosses a lava channel that spans the whole track: in a lane clear of
// boards and hazards it presses on the picking surface just before the channel, drags over a few
// frames to beyond it, lets go, and keeps the finger up until the runner is across (a press would
// turn the pad's colliders off under it).
//
//   BotPad pad;                          // one per bot
//   if (pad.drive(level, gg, input, screen, finger, down)) return;   // it has the finger this frame
#include <cstdint>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace jr {
class Input;
class SceneObject;
} // namespace jr
class GG;

namespace bot {

class BotPad {
  public:
    /// Drives the finger (`finger`, `down`: the bot's own, touch 0) while a channel is near or being
    /// crossed; true when it did, and the rest of the bot must leave the input alone this frame.
    bool drive(jr::SceneObject* level, const GG& gg, jr::Input& input, jr::Vec2 screen, jr::Vec2& finger,
               bool& down);

  private:
    /// A channel: the z range it covers.
    struct Strip {
        float z0, z1;
    };
    enum class Phase : std::uint8_t { Far, Approach, Lift, Drag, Cross };

    /// Lifts a held finger, or presses where the pad is to begin.
    void press(const jr::SceneObject& level, const Strip& s, jr::Vec3 runner, jr::Input& input,
               jr::Vec2& finger, bool& down);
    /// Draws the pad over the channel frame by frame, and lets go at its far end.
    void drag(const jr::SceneObject& level, const Strip& s, jr::Vec3 runner, jr::Input& input,
              jr::Vec2& finger, bool& down);
    /// While the runner crosses: draws again a pad that missed, else flies over on fuel; false once across.
    bool cross(const Strip& s, jr::Vec3 runner, const GG& gg, jr::Input& input, jr::Vec2 screen,
               jr::Vec2& finger, bool& down);
    /// Holds and drags the finger so that the runner heads for the chosen lane; lets go once there.
    void steer(const GG& gg, jr::Input& input, jr::Vec2 screen, jr::Vec2& finger, bool& down) const;
    void find_strips(jr::SceneObject& o);
    /// The lane centre (x) nearest the runner with no low board or hazard over the crossing.
    float pick_lane(jr::SceneObject& level, const Strip& s, jr::Vec3 runner) const;
    bool lane_blocked(jr::SceneObject& o, float lane_x, float from, float to) const;
    /// Where across the track the pad is drawn for the chosen lane.
    float pad_x() const;
    /// Whether the placed pad lies over `s` where the runner will cross.
    bool pad_covers(const Strip& s) const;
    /// Whether a press at `px` reaches a picking surface "Ray" first, as the pad's own pick sees it.
    bool on_surface(const jr::SceneObject& level, jr::Vec2 px) const;
    /// Screen point of a world point on the main camera's current view; false when it has none.
    bool screen_of(const jr::SceneObject& level, jr::Vec3 world, jr::Vec2& px) const;

    jr::Ref<jr::SceneObject> level_;
    std::vector<Strip> strips_;
    std::size_t next_ = 0; // the first strip not yet crossed
    Phase phase_ = Phase::Far;
    int retries_ = 0; // drawings made again for this channel
    float lane_x_ = 0;
    float press_z_ = 0; // where the pad begins
    float press_x_ = 0; // and the side-to-side line it is drawn along
    int drag_frame_ = 0;
};

} // namespace bot
