#pragma once
// The animation controller of a character: named states (the clips of its clip set), play and
// cross-fade, play speed and the root-motion flag. Each frame, after every per-frame update, it
// advances its clips by the frame time × speed and poses its bones: its object and descendants
// named like the set's bones, whose local rotation the clips set and whose local position they
// offset from where it stood when the animator first ran. Bones a clip does not animate rest.
//
//   auto& anim = character.add<jr::Animator>();
//   anim.clips = jr::ClipLibrary::get("humanoid").value();
//   anim.state = "Happy Idle";
//   anim.cross_fade("RunFwdLoop", 0.2f);   // later: the run takes over within 0.2 s
//
// A cross-fade moves the weights linearly from the states playing to the new one, which starts
// from its beginning; a cross-fade to the state already playing does nothing; play() cuts at once.
// The fade advances with the clips (frame time × speed), so speed 0 freezes the pose, the fade and
// the root motion alike; a negative speed counts as 0.
//
// The humanoid set (assets/anim/humanoid.json) animates these bones, each resting unrotated with
// its limb along -y (legs and arms hang, the spine and head point up along +y), the character
// facing +z with its right side at +x:
//
//   Hips                      pelvis, at hip height; clips bob it through position offsets
//     Spine                   torso, from the pelvis up
//       Head                  at the top of the spine
//       ArmL   ForearmL       left shoulder (-x) and elbow
//       ArmR   ForearmR       right shoulder (+x) and elbow
//     LegL     ShinL          left hip joint and knee
//     LegR     ShinR          right hip joint and knee
//
// Positive x angles swing a hanging limb backward and lean the spine forward; a positive z angle
// swings a hanging limb toward +x.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip_library.h"
#include "platform/physics/root_motion.h"
#include "platform/scene/behaviour.h"

namespace jr {

/// Plays clips of a clip set on the bones under its object.
class Animator : public Behaviour, public RootMotionSource {
  public:
    /// The clip set ("humanoid" in content).
    Ref<const ClipSet> clips;
    /// The state it starts in, read when the animator first runs.
    std::string state;
    /// Play speed; 0 freezes the pose and the root motion.
    float speed = 1;
    /// While on (and the animator enabled), the physics moves the body at root_speed().
    bool apply_root_motion = false;

    /// Switches to `state` at once, from its beginning.
    void play(std::string_view state_name);
    /// Fades from the states playing to `state` over `seconds` of play time (0 cuts at once).
    void cross_fade(std::string_view state_name, float seconds);
    /// The state last asked for (the one a fade is heading to).
    const std::string& current_state() const;
    /// The weight of `state` in the pose (0 to 1).
    float weight(std::string_view state_name) const;

    /// The root-motion flag is on and the animator enabled and active.
    bool root_motion_active() const override;
    /// The clips' root speeds mixed by their weights, × play speed.
    float root_speed() const override;

    /// Finds the bones and takes the first pose.
    void on_start() override;
    /// Advances the clips and poses the bones.
    void on_late_frame() override;

  private:
    static constexpr int kMaxPlaying = 4; // a fade interrupted twice still blends smoothly

    struct Playing {
        int clip = 0;
        float time = 0;
        float weight = 1;
        float fade_from = 1; // weight when the running fade began
    };
    struct Bone {
        Ref<SceneObject> object;
        Quat rest_rotation{1, 0, 0, 0};
        Vec3 rest_position{0, 0, 0};
        bool rotated = false; // some clip of the set turns it
        bool moved = false;   // some clip of the set offsets it
    };

    const ClipSet* prepare();
    int clip_of(std::string_view state_name, const ClipSet& set) const;
    void advance(float dt);
    void fire_events(const Clip& clip, float from, float to);
    void pose();

    bool prepared_ = false;
    bool pose_dirty_ = true;
    std::array<Playing, kMaxPlaying> playing_{};
    int count_ = 0;         // playing_[count_ - 1] is the current state
    float fade_length_ = 0; // 0 while no fade runs
    float fade_time_ = 0;
    std::vector<Bone> bones_; // like the clip set's bones
};

} // namespace jr
