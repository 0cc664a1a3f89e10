#include "effects/fx_Trn_Loop.h"

#include <cmath>

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

namespace {
// Along the track, farther than this from the runner a looping tween keeps its clock but leaves its
// object as it is: a coin spinning far ahead is a few pixels that nobody plays with, and every
// pick-up of a long level turning every frame made the frame grow with the level's length. Its
// placement is a function of the clock alone, so it is exact again from the first frame in reach.
constexpr float kReach = 40;

// The runner and its world z, every tween of the frame asks for them: the runner is looked up again
// only when the handle names another or some handle was retired since (the runner may be gone), its
// z read again only when its transform or a parent changed (the change stamp moved).
struct Runner {
    jr::Ref<GG> handle;
    std::uint64_t retired = 0;
    const jr::Transform* transform = nullptr;
    std::uint64_t stamp = 0;
    float z = 0;
};
Runner runner;
} // namespace

bool fx_Trn_Loop::out_of_reach() {
    const std::uint64_t retired = jr::detail::retired_handle_count();
    if (!GG::_.same(runner.handle) || retired != runner.retired) {
        const GG* g = GG::_.get();
        runner = {GG::_, retired, g ? &g->transform() : nullptr};
    }
    if (!runner.transform) return false;
    const jr::Transform& r = *runner.transform;
    if (r.change_stamp() != runner.stamp) {
        runner.stamp = r.change_stamp();
        runner.z = r.position().z;
    }
    const jr::Transform& t = transform();
    if (t.change_stamp() != _z_stamp) {
        _z_stamp = t.change_stamp();
        _z = t.position().z;
    }
    return std::fabs(_z - runner.z) > kReach;
}

bool fx_Trn_Loop::advance() {
    const jr::Time& time = scene().time();
    _t += _speed * (_b_Pause ? time.unscaled_delta() : time.delta());
    if (!_b_loop && _t > 1) _t = 1;
    return !_b_loop || !out_of_reach();
}

bool fx_Trn_Loop::advance_far(void* self) {
    return !static_cast<fx_Trn_Loop*>(self)->advance();
}

void fx_Trn_Loop::on_create() {
    jr::Transform& t = transform();
    _v_pos_o = t.local_position();
    _v_ang_o = t.local_euler();
    _v_scl_o = t.local_scale();
    // Replaces any _wait set in content.
    if (_b_wait_rnd) _wait = scene().random().range(0.0f, 1.0f);
}

void fx_Trn_Loop::on_enable() {
    stop_all_sequences();
    start(ie_A());
}

jr::Seq fx_Trn_Loop::ie_A() {
    co_await jr::next_frame();
    // The delay always counts scaled time, whatever _b_Pause says.
    while (_t < _wait) {
        _t += scene().time().delta();
        co_await jr::next_frame();
    }
    _t = 0;
    for (;;) {
        // Out of reach the scheduler counts the clock in this sequence's turn without waking it,
        // and wakes it in the turn of the first frame back in reach, that frame already counted.
        if (!advance()) co_await jr::frames_while(&fx_Trn_Loop::advance_far, this);
        jr::Transform& t = transform();
        // Turning and scaling leave the object's world position where it was, so the z read for the
        // reach check stays good through them instead of being computed again next frame.
        const bool z_current = !_b_pos && t.change_stamp() == _z_stamp;
        const float w = _cur.evaluate(_t);
        if (_b_pos) t.set_local_position(_v_pos_o + _v_pos_e * w);
        if (_b_ang) t.set_local_euler(_v_ang_o + _v_ang_e * w);
        if (_b_scl) t.set_local_scale(_v_scl_o + _v_scl_e * w);
        if (z_current) _z_stamp = t.change_stamp();
        if (!_b_loop && _t == 1) break;
        co_await jr::next_frame();
    }
    if (_b_Destroy) scene().destroy(object());
}

void fx_Trn_Loop::register_type(jr::TypeRegistry& r) {
    r.add<fx_Trn_Loop>("fx_Trn_Loop")
        .field("_cur", &fx_Trn_Loop::_cur)
        .field("_b_loop", &fx_Trn_Loop::_b_loop)
        .field("_wait", &fx_Trn_Loop::_wait)
        .field("_b_wait_rnd", &fx_Trn_Loop::_b_wait_rnd)
        .field("_speed", &fx_Trn_Loop::_speed)
        .field("_v_pos_e", &fx_Trn_Loop::_v_pos_e)
        .field("_v_ang_e", &fx_Trn_Loop::_v_ang_e)
        .field("_v_scl_e", &fx_Trn_Loop::_v_scl_e)
        .field("_b_pos", &fx_Trn_Loop::_b_pos)
        .field("_b_ang", &fx_Trn_Loop::_b_ang)
        .field("_b_scl", &fx_Trn_Loop::_b_scl)
        .field("_b_Pause", &fx_Trn_Loop::_b_Pause)
        .field("_b_Destroy", &fx_Trn_Loop::_b_Destroy)
        .field("_t", &fx_Trn_Loop::_t);
}
