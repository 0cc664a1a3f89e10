#pragma once
// The player character. Exactly one of four sequences decides its motion each frame: ie_Idle
// (standing), ie_Run (running on the ground, carried by the run clip's root motion), ie_Up (rocket
// flight while the finger is held and there is fuel) and ie_Dw (falling). Drags move a cursor two
// units ahead; each physics step pushes the character sideways toward it. In its late step it
// moves the camera rig after itself. Its contact handlers pay for pick-ups, break boards hit from
// below, end the run on a hazard and signal a ladder landing with the command string "Lest".
//
// Creation order matters: the game manager (ALL::_) must exist before the character is created.
#include <string>
#include <vector>

#include "platform/content/curve.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

namespace jr {
class Animator;
class Body;
class Button;
} // namespace jr

class GG : public jr::Behaviour {
  public:
    /// The live character (also ALL::_->_GG).
    inline static jr::Ref<GG> _;

    /// The character's own animation controller, found at creation.
    jr::Ref<jr::Animator> _Anim;
    /// The character's own physics body, found at creation.
    jr::Ref<jr::Body> _Rig;
    /// Authored; nothing reads it.
    jr::Curve _cur_Break;
    /// Shown once a fall has lasted more than 0.25 s.
    jr::Ref<jr::SceneObject> _trn_Del_Plane;
    /// Rocket exhaust, shown while flying; its parent is the rocket pack.
    jr::Ref<jr::SceneObject> _trn_Roket_Emitor;
    /// Fuel in [0, 1].
    float _f_fuel = 0.5f;
    /// Authored; nothing reads it.
    jr::Ref<jr::Button> _but_Fuel;
    /// The fuel gauge bar; its local scale is (1, _f_fuel, 1).
    jr::Ref<jr::SceneObject> _trn_Fuel;
    /// Read by the finish sequence (its count); nothing adds to it.
    std::vector<float> _list_Fun;
    /// Nothing reads or writes it.
    jr::Ray ray{};
    /// Nothing reads or writes it.
    jr::RaycastHit hit{};
    /// The steering cursor.
    jr::Ref<jr::SceneObject> _trn_Curs;
    /// The cursor's target x.
    float _f_Curs = 0;
    /// Nothing reads or writes it.
    std::string _str_status;
    /// Colliders found by the latest ground probe.
    std::vector<jr::Ref<jr::Collider>> _Col_S;
    /// Authored; nothing reads it.
    jr::Ref<jr::SceneObject> _Many_Finesh;

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;
    void on_late_frame() override;
    void on_contact_begin(const jr::Contact& contact) override;
    void on_trigger_enter(jr::Collider& other) override;

    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Seq ie_Idle();
    jr::Seq ie_Run();
    jr::Seq ie_Up();
    jr::Seq ie_Dw();

    /// The steering step: cursor, turn toward it, command string.
    void fn_Azimut();
    /// Fills _Col_S with the solid colliders 0.09 below the origin; true when there is one.
    bool on_ground();
    /// The primary pointer button is down now.
    bool held() const;
    /// The command string reads "Up", the finger is held and there is fuel.
    bool can_fly() const;
    void set_fuel(float fuel);
    void fade(const char* state, float seconds);
    void set_root_motion(bool on);
    jr::Vec3 velocity() const;
    void set_velocity(jr::Vec3 v);
    void follow_camera(float k);
    void land_on_step(jr::SceneObject& step, bool coming_down);
    void break_board(jr::SceneObject& board);
    void die();
    void collect(jr::Collider& pickup, float points);

    std::vector<jr::Collider*> probe_; // reused by every ground probe
    std::string landing_line_;         // reused by every landing's log line
};
