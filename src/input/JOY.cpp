#include "input/JOY.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {

constexpr float kDeadZoneSq = 0.0001f; // a drag shorter than 0.01 W has no direction

// The order must match the values of en_But: load turns an index here into the enum, and dump uses
// the enum value as an index.
constexpr std::array<const char*, 6> kButNames{"Fire_1", "Fire_2", "WalkToggle", "Use", "DiveRoll", "Jump"};

jr::Vec3 ground(jr::Vec3 v) {
    return {v.x, 0, v.y};
}

// A button control passes its flag number as the argument.
void with_button(const char* op, const nlohmann::json& arg, void (JOY::*fn)(int)) {
    // The type is checked first because get<int>() throws on a string or null; a bad argument only
    // logs a warning.
    if (!arg.is_number_integer()) {
        jr::warn(std::string(op) + " needs a button number as its argument");
        return;
    }
    if (JOY* joy = JOY::_.get()) (joy->*fn)(arg.get<int>());
}

} // namespace

void JOY::on_create() {
    _ = this;
}

void JOY::fn_Reset() {
    scene().load_scene(1);
}

void JOY::fn_But_Dw(int _i) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (_i >= 0 && _i < static_cast<int>(_b_But.size())) _b_But[static_cast<std::size_t>(_i)] = true;
}

void JOY::fn_But_Up(int _i) {
    if (_i >= 0 && _i < static_cast<int>(_b_But.size())) _b_But[static_cast<std::size_t>(_i)] = false;
}

float JOY::screen_width() const {
    const jr::Input* in = scene().service<jr::Input>();
    // NOTE: a minimised window may report no width; one pixel keeps every vector finite.
    return static_cast<float>(std::max(1, in ? in->screen_width() : 1));
}

void JOY::on_late_frame() {
    const jr::Input* in = scene().service<jr::Input>();
    if (!in) return;
    if (in->touch_count() > 0) {
        for (int i = 0; i < in->touch_count(); ++i) {
            const jr::Touch& t = in->touch(i);
            // A cancelled touch is neither held nor released: all three flags stay false.
            const bool began = t.phase == jr::TouchPhase::Began;
            const bool held = t.phase == jr::TouchPhase::Moved || t.phase == jr::TouchPhase::Stationary;
            const bool ended = t.phase == jr::TouchPhase::Ended;
            fn_Event(i, began, held, ended, {t.position.x, t.position.y, 0});
        }
        // The mouse is not read in a frame with touches; its event would overwrite what they left
        // in slot 0.
        return;
    }
    // NOTE: fed every frame without touches, also with the button up, so the flags fall back to false.
    const jr::Vec2 m = in->mouse_position();
    fn_Event(0, in->mouse_down(), in->mouse_held(), in->mouse_up(), {m.x, m.y, 0});
}

void JOY::fn_Event([[maybe_unused]] int _i, bool _b_begin, bool _b_touch, bool _b_ended, jr::Vec3 _vvv) {
    fn_Normal(0, _vvv, _b_begin, _b_touch, _b_ended);
    // The exact middle belongs to the right half: on a screen 1000 pixels wide, x = 499 goes to
    // slot 1 and x = 500 to slot 2.
    fn_Normal(_vvv.x < 0.5f * screen_width() ? 1 : 2, _vvv, _b_begin, _b_touch, _b_ended);
}

void JOY::fn_Normal(int _i, jr::Vec3 _vvv, bool _b_begin, bool _b_touch, bool _b_ended) {
    const auto s = static_cast<std::size_t>(_i);
    const float dt = scene().time().delta();

    // This must come before the resets below, while the slot still holds its previous event. On a
    // release the previous event was a held one, so its direction is saved in `_v_End` and
    // outlasts the zeroing of `_v_Norm`. A movement of 0.02 W with a frame time of 0.016 s gives a
    // speed of 1.25 W per second.
    if (_b_Touch[s]) {
        _v_End[s] = _v_Norm[s];
        // NOTE: with time stopped (scale 0) there is no speed to measure; the last one stays.
        if (dt > 0) _v_Speed[s] = _v_Delta[s] / dt;
    }

    _b_Began[s] = _b_Touch[s] = _b_Ended[s] = false;
    _v_Delta[s] = _v_Norm[s] = _v_Real[s] = jr::Vec3(0);

    // Start and last point both move to the press, so a press that also counts as held measures no
    // drag or movement from the pointer's old position. Clearing `_v_End` keeps a tap without a
    // drag from reporting the direction of an earlier one.
    if (_b_begin) {
        _v_Start[s] = _vvv;
        _v_Lost[s] = _vvv;
        _v_End[s] = jr::Vec3(0);
    }

    _b_Began[s] = _b_begin;
    _b_Touch[s] = _b_touch;
    _b_Ended[s] = _b_ended;

    // Both axes are divided by the width, which keeps the angle of the drag. On a screen 1000
    // pixels wide, a held drag of (30, 40) pixels gives (0.03, 0.04), which `_v_Real` keeps; its
    // length is 0.05, so `_v_Norm` ends as (0.6, 0.8).
    _v_Norm[s] = (_vvv - _v_Start[s]) / screen_width();
    if (_b_touch) _v_Real[s] = _v_Norm[s];
    const float len_sq = glm::dot(_v_Norm[s], _v_Norm[s]);
    // The division happens only beyond the dead zone, so a zero length never divides.
    _v_Norm[s] = (len_sq > kDeadZoneSq && _b_touch) ? _v_Norm[s] / std::sqrt(len_sq) : jr::Vec3(0);

    _v_3d_Norm[s] = ground(_v_Norm[s]);
    _v_3d_End[s] = ground(_v_End[s]);
    _v_3d_Real[s] = ground(_v_Real[s]);

    // `_v_Lost` still holds the previous event's point here and is overwritten just after;
    // swapping the two steps would make every movement zero.
    _v_Delta[s] = _b_touch ? (_vvv - _v_Lost[s]) / screen_width() : jr::Vec3(0);
    _v_3d_Delta[s] = ground(_v_Delta[s]);

    _v_Lost[s] = _vvv;

    // Time is added first and cleared after, so a press starts at exactly 0. The count goes on
    // after a release.
    _f_Time[s] += dt;
    if (_b_Began[s]) _f_Time[s] = 0;
}

void JOY::register_type(jr::TypeRegistry& r) {
    r.add<JOY>("JOY")
        .field("_Enum", &JOY::_Enum)
        .operation("fn_Reset",
                   [](const nlohmann::json&) {
                       if (JOY* joy = _.get()) joy->fn_Reset();
                   })
        .operation(
            "fn_But_Dw",
            [](const nlohmann::json& arg) { with_button("JOY.fn_But_Dw", arg, &JOY::fn_But_Dw); },
            jr::OperationArgument::Integer)
        .operation(
            "fn_But_Up",
            [](const nlohmann::json& arg) { with_button("JOY.fn_But_Up", arg, &JOY::fn_But_Up); },
            jr::OperationArgument::Integer);
}

jr::Result<void> jr::FieldTraits<JOY::en_But>::load(JOY::en_But& d, const nlohmann::json& j,
                                                    const RefResolver&) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(kButNames.size()))
            return Error{"expected a button number from 0 to 5, got " + std::to_string(v)};
        d = static_cast<JOY::en_But>(v);
        return {};
    }
    if (!j.is_string()) return Error{detail::type_error("a button name", j)};
    const std::string name = j.get<std::string>();
    for (std::size_t i = 0; i < kButNames.size(); ++i) {
        if (name == kButNames[i]) {
            d = static_cast<JOY::en_But>(i);
            return {};
        }
    }
    return Error{"unknown button '" + name + "' (Fire_1, Fire_2, WalkToggle, Use, DiveRoll or Jump)"};
}

nlohmann::json jr::FieldTraits<JOY::en_But>::dump(const JOY::en_But& v) {
    // The name is written even if the content gave a number, so 3 comes back as "Use".
    return kButNames[static_cast<std::size_t>(v)];
}
