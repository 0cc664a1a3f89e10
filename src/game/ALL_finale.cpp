// The finale of a won level: from the finish hand-over to the closed result panel.
#include <cmath>

#include "effects/SoundController.h"
#include "effects/VibrationController.h"
#include "effects/fx_Trn_Loop.h"
#include "game/ALL.h"
#include "game/CONFET.h"
#include "game/FINISH.h"
#include "game/SCORE.h"
#include "game/multiplier.h"
#include "game/tags.h"
#include "input/JOY.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"
#include "track/SUNDUK.h"

namespace {
// A landing above this opens the chest and pays the full height bonus.
constexpr float kChestHeight = 49.9f;

jr::SceneObject* camera_rig(jr::Scene& scene) {
    jr::Camera* cam = jr::Camera::main(scene);
    return cam ? cam->object().parent() : nullptr;
}
} // namespace

jr::Seq ALL::ie_Finish() {
    jr::Time& time = scene().time();

    // Settle: turn toward the finish until the character is down.
    while (_GG->transform().position().y > 0.1f) {
        jr::Transform& t = _GG->transform();
        const jr::Vec3 local = t.inverse_transform_point({0, 0, _f_Finish + 5});
        const jr::Quat target = jr::look_rotation(local, jr::kUp);
        const jr::Quat turned = jr::nlerp(t.rotation(), target, 5 * time.delta());
        t.set_euler({0, jr::to_euler(turned).y, 0});
        co_await jr::next_frame();
    }
    _GG->_Rig->set_kinematic(true);
    if (_GG->_trn_Curs) {
        const jr::Vec3 c = _GG->_trn_Curs->transform().position();
        _GG->_trn_Curs->transform().set_position({0, c.y, c.z});
    }
    _t = 0;

    // Camera glide to the finish area, about half a second.
    do {
        _t += 2 * time.delta();
        if (jr::SceneObject* rig = camera_rig(scene()))
            rig->transform().set_position(
                jr::lerp(rig->transform().position(), {0, 0, _f_Finish}, 2 * time.delta()));
        co_await jr::next_frame();
    } while (_t < 1);

    // Release wait: the trampoline's tilt at the moment the finger lifts is the launch power.
    // NOTE: a player whose finger was already up waited here with nothing to say that a tap throws.
    show_tap_cue(true);
    while (!JOY::_b_Ended[0]) co_await jr::next_frame();
    show_tap_cue(false);
    jr::SceneObject* tramp = _FINISH ? _FINISH->object().child(0) : nullptr;
    if (tramp) {
        if (auto* loop = tramp->get<fx_Trn_Loop>()) loop->_speed = 0;
        const float a = jr::angle_between(jr::kUp, tramp->transform().up());
        _f_Batut = (100 - a) * 0.09f;
    } else {
        _f_Batut = 0;
    }
    _GG->_Anim->cross_fade("Jump", 0.1f);
    SoundController::play("throw");
    _t = 0;

    // Launch along the curve for about a second.
    for (;;) {
        _t += time.delta();
        jr::Transform& t = _GG->transform();
        const jr::Vec3 p = t.position();
        const float y = (_FINISH ? _FINISH->_cur_Gravity.evaluate(_t) : 0.0f) * 3;
        t.set_position({jr::lerp(p.x, 0.0f, time.delta()), y, jr::lerp(_f_Finish, _f_Finish + _f_Batut, _t)});
        t.set_rotation(jr::nlerp(t.rotation(), jr::kIdentity, 5 * time.delta()));
        if (jr::SceneObject* rig = camera_rig(scene())) rig->transform().set_position(t.position());
        co_await jr::next_frame();
        if (_t >= 1) break;
    }
    _GG->_Anim->apply_root_motion = false;
    _GG->_Rig->set_kinematic(false);
    _GG->_Rig->set_constraints(jr::Body::kFreezeNone);
    _GG->_Rig->set_velocity(jr::kForward * 7.0f + jr::kUp * 7.0f + jr::kUp * (1 + 0.1f) * _f_Batut);
    co_await jr::next_physics_step();

    // Rise until the throw tops out.
    while (_GG->_Rig->velocity().y > 0) co_await jr::next_frame();
    _GG->_Anim->cross_fade("Happy Idle", 0.1f);
    _t = 0;

    // Rocket: burn the fuel left, one step at a time.
    while (_GG->_f_fuel > 0) {
        _GG->_f_fuel -= time.step_length();
        if (_GG->_trn_Fuel) _GG->_trn_Fuel->transform().set_local_scale({1, _GG->_f_fuel, 1});
        if (_GG->_trn_Roket_Emitor) _GG->_trn_Roket_Emitor->set_active(true);
        _GG->_Rig->set_velocity((jr::kUp + jr::kForward) * 23.0f);
        co_await jr::next_physics_step();
    }
    if (_GG->_trn_Roket_Emitor) _GG->_trn_Roket_Emitor->set_active(false);

    // Landing wait: the contact handler signals a ladder landing with "Lest".
    while (_str_Input != tag::Lest) co_await jr::next_frame();
    jr::log("input " + _str_Input);
    _str_Input = "";
    if (_GG->transform().position().y > kChestHeight) {
        VibrationController::_->AndroidCustomVibrationDuration(700);
        if (SUNDUK::_) SUNDUK::_->_b_open = true;
        co_await jr::seconds(1.8f);
    }

    // Tally.
    SoundController::play("win");
    show_confetti();
    _cg_Finish->object().set_active(true);
    SCORE& score = *SCORE::_;
    score._txt_Score_delta_do->object().set_active(false);
    score._txt_Score_delta->object().set_active(false);
    score._txt_Bonus->object().set_active(true);
    const float m = multiplier(static_cast<int>(_GG->_list_Fun.size()));
    const float d = score._real - score._start;
    score._txt_Score_delta_do->set_text(jr::num(d));
    const float k = round_half_even(d * (m + 0.0001f));
    score._txt_Score_delta->set_text("+" + jr::num(k));
    score.fn_SCORE_Hide(k, {0, 0, 0});
    const float h = _GG->transform().position().y;
    const float bonus = h > kChestHeight ? 100.0f : round_half_even(h * 0.5f);
    score._txt_Bonus->set_text(multiplier_text(m));
    score._txt_Bonus->set_text("+" + jr::num((score._real - score._start) + bonus));
    score.fn_SCORE_Hide(bonus, {0, 0, 0});
    score.show_tally(d, m, k, h, bonus);
    advance_level();
    save_score();
    report_level_end(_lvl_N, "win");
    record_level_end(_lvl_N, "win", score._real - score._start, m, h, h > kChestHeight);

    // Result wait.
    while (_cg_Finish->object().active_self()) co_await jr::next_frame();
}
