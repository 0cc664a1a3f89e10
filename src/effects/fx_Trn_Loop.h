#pragma once
// A curve-driven tween of its own object's local position, Euler angles and scale: start + offset ×
// curve(progress). Loops forever or runs once (optionally destroying its object), after a fixed or
// random delay, at any speed, optionally in unscaled time so it runs while the game is paused.
#include <cstdint>

#include "platform/content/curve.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"

class fx_Trn_Loop : public jr::Behaviour {
  public:
    jr::Curve _cur;
    bool _b_loop = true;
    float _wait = 0;
    bool _b_wait_rnd = false;
    float _speed = 1;
    jr::Vec3 _v_pos_e{0, 0, 0};
    jr::Vec3 _v_ang_e{0, 0, 0};
    jr::Vec3 _v_scl_e{0, 0, 0};
    bool _b_pos = false;
    bool _b_ang = false;
    bool _b_scl = false;
    bool _b_Pause = false;
    bool _b_Destroy = false;
    float _t = 0;

    void on_create() override;
    void on_enable() override;

    static void register_type(jr::TypeRegistry& r);

  private:
    jr::Vec3 _v_pos_o{0, 0, 0};
    jr::Vec3 _v_ang_o{0, 0, 0};
    jr::Vec3 _v_scl_o{1, 1, 1};
    // The object's world z and the change stamp it was read at.
    std::uint64_t _z_stamp = 0;
    float _z = 0;

    jr::Seq ie_A();
    /// One frame of the clock; false when the object is out of reach and stays as it is.
    bool advance();
    /// advance() for the scheduler while out of reach: true while still out of reach.
    static bool advance_far(void* self);
    /// Farther from the runner along the track than a looping tween plays.
    bool out_of_reach();
};
