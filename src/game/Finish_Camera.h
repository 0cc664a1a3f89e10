#pragma once
// The camera's framing in the finale. The follow camera moves the rig after the runner; this sets the
// camera's own pose under the rig: it tilts the view just enough to keep the runner inside a band of
// it while the throw and the rocket outrun the rig, and glides to the chest while the chest opens.
// It starts at the finish hand-over and gives the camera back the pose it had when its finish area
// goes with the level.
//
//   {"type": "Finish_Camera", "_f_Safe_Top": 6, "_f_Safe_Low": 22, "_v_Chest_View": [0, 3, -8]}
//
// NOTE: on the finish area, which every level builds after the player: its late step then runs after
// the follow camera's and sees the rig where this frame leaves it.
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

class Finish_Camera : public jr::Behaviour {
  public:
    /// Degrees above and below the view's axis that the runner may sit at.
    float _f_Safe_Top = 6;
    float _f_Safe_Low = 22;
    /// Where the camera watches the opening chest from, relative to the chest.
    jr::Vec3 _v_Chest_View{0, 3, -8};
    /// Seconds of the glide to the chest.
    float _f_Chest_Glide = 0.7f;

    void on_late_frame() override;
    void on_destroy() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Ref<jr::SceneObject> camera_;
    jr::Vec3 rest_position_{0};
    jr::Quat rest_rotation_{1, 0, 0, 0};
    float chest_t_ = 0;
};
