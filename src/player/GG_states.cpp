// The four movement sequences of the player character. Each one logs itself, fades to its clip,
// waits a frame, then checks once per frame whether to hand over (the next sequence starts at
// once, in the same frame) or to steer and wait for the next frame. `co_return start(next)` is
// that hand-over: the next sequence runs up to its first wait and this one ends.
#include "effects/SoundController.h"
#include "game/ALL.h"
#include "platform/physics/collider.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "player/GG.h"

namespace {

constexpr float kBurn = 0.2f;  // fuel per second of flight
constexpr float kFlySpeed = 2; // forward, in flight
constexpr float kClimb = 3.5f;
constexpr float kFallSpeed = 3 * 1.5f; // forward, falling
constexpr float kSink = -5;
constexpr float kStopDelay = 0.5f; // finger up this long stops a run
constexpr float kRunLow = 0.1f;    // at or below this height a run never stops
constexpr float kDelPlaneAfter = 0.25f;

void show(const jr::Ref<jr::SceneObject>& obj, bool on) {
    if (jr::SceneObject* o = obj.get()) o->set_active(on);
}

} // namespace

jr::Seq GG::ie_Idle() {
    jr::log("stat Idle");
    fade("Happy Idle", 0.5f);
    co_await jr::next_frame();
    set_root_motion(true);
    while (true) {
        if (!on_ground()) co_return start(ie_Dw());
        if (can_fly()) co_return start(ie_Up());
        if (held()) co_return start(ie_Run());
        fn_Azimut();
        co_await jr::next_frame();
    }
}

jr::Seq GG::ie_Run() {
    jr::log("stat Run");
    fade("RunFwdLoop", 0.2f);
    co_await jr::next_frame();
    set_root_motion(true);
    float _t_stop = 0;
    while (true) {
        _t_stop = held() ? 0 : _t_stop + scene().time().delta();
        if (!on_ground()) co_return start(ie_Dw());
        if (can_fly()) co_return start(ie_Up());
        if (_t_stop > kStopDelay && !held() && transform().position().y > kRunLow) co_return start(ie_Idle());
        fn_Azimut();
        co_await jr::next_frame();
    }
}

jr::Seq GG::ie_Up() {
    jr::log("stat Up");
    fade("Idle 02 (82_08)", 0.1f);
    co_await jr::next_frame();
    set_root_motion(false);
    show(_trn_Roket_Emitor, true);
    while (true) {
        set_fuel(_f_fuel - kBurn * scene().time().delta());
        if (_f_fuel == 0) {
            if (jr::SceneObject* emitter = _trn_Roket_Emitor.get())
                if (jr::SceneObject* pack = emitter->parent()) pack->set_active(false);
        }
        const ALL* all = ALL::_.get();
        if (_f_fuel == 0 || !all || all->_str_Input != "Up") {
            show(_trn_Roket_Emitor, false);
            co_return start(ie_Dw());
        }
        const jr::Vec3 v = transform().forward() * kFlySpeed;
        set_velocity({v.x, kClimb, v.z});
        fn_Azimut();
        co_await jr::next_frame();
    }
}

jr::Seq GG::ie_Dw() {
    jr::log("stat Dw");
    fade("Swing 01 (43_03)", 0.1f);
    co_await jr::next_frame();
    set_root_motion(false);
    const jr::Vec3 v0 = velocity();
    set_velocity({v0.x, 0, v0.z});
    float _t_del_plane = 0;
    while (true) {
        _t_del_plane += scene().time().delta();
        if (_t_del_plane > kDelPlaneAfter) show(_trn_Del_Plane, true);
        if (on_ground()) {
            landing_line_.assign("---- ").append(_Col_S[0]->object().name);
            jr::log(landing_line_);
            SoundController::play("land");
            show(_trn_Del_Plane, false);
            co_return start(ie_Run());
        }
        if (can_fly()) {
            show(_trn_Del_Plane, false);
            co_return start(ie_Up());
        }
        const jr::Vec3 v = transform().forward() * kFallSpeed;
        set_velocity({v.x, kSink, v.z});
        fn_Azimut();
        co_await jr::next_frame();
    }
}
