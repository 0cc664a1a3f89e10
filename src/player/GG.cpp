#include "player/GG.h"

#include <algorithm>
#include <cmath>

#include "game/ALL.h"
#include "input/JOY.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_set.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"

namespace {

constexpr float kProbeDepth = 0.09f; // below the origin, under the feet
constexpr float kCursorLimit = 2.3f; // beyond the outer lanes' centres
constexpr float kCursorGain = 5;     // units of cursor travel per screen width of drag
constexpr float kCursorAhead = 2;
constexpr float kStraighten = 30;     // per second, toward no rotation with the finger up
constexpr float kTurn = 15;           // per second, toward the cursor
constexpr float kPushDeadBand = 0.2f; // closer than this to the cursor: no sideways push
constexpr float kPushSpeed = 4;
constexpr float kCameraFollow = 5;           // per second
constexpr float kCameraHeight = 3;           // the rig rises only once the character is above this
constexpr std::size_t kProbeRoom = 16;       // colliders one ground probe may find without growing
constexpr std::size_t kLandingLineRoom = 64; // "---- " and the name of what the character landed on
// NOTE: the track's pieces, boards and boxes farther than this ahead of or behind anything that
// moves wait outside the physics engine; the runner covers it in a few seconds, and nothing of
// the track reaches across it.
constexpr float kParkDistance = 12;

void show(const jr::Ref<jr::SceneObject>& obj, bool on) {
    if (jr::SceneObject* o = obj.get()) o->set_active(on);
}

} // namespace

void GG::on_create() {
    _ = this;
    if (ALL* all = ALL::_.get()) all->_GG = this;
    _Rig = object().get<jr::Body>();
    _Anim = object().get<jr::Animator>();
    // NOTE: the character still runs without these, but it cannot move or animate; say so once.
    if (!_Rig) jr::warn("GG on '" + object().path() + "' has no physics body");
    if (!_Anim) jr::warn("GG on '" + object().path() + "' has no animation controller");
    if (!_trn_Curs) jr::warn("GG on '" + object().path() + "' has no steering cursor (_trn_Curs)");
    // NOTE: room for what a ground probe finds, made here so that no probe in play grows a buffer.
    probe_.reserve(kProbeRoom);
    _Col_S.reserve(kProbeRoom);
    if (jr::PhysicsWorld* world = scene().service<jr::PhysicsWorld>())
        world->set_park_distance(kParkDistance);
    landing_line_.reserve(kLandingLineRoom);
    show(_trn_Del_Plane, false);
    show(_trn_Roket_Emitor, false);
    set_fuel(0.5f);
    show(_trn_Roket_Emitor, false);
    stop_all_sequences();
    // NOTE: a new level's runner starts far behind where the last finale left the rig; trailed from
    // there, the camera would sweep back through the new level's ladder and boxes for most of a second.
    follow_camera(1);
}

void GG::on_start() {
    start(ie_Idle());
}

bool GG::held() const {
    const jr::Input* in = scene().service<jr::Input>();
    return in && in->mouse_held();
}

bool GG::can_fly() const {
    const ALL* all = ALL::_.get();
    return all && all->_str_Input == "Up" && held() && _f_fuel > 0;
}

bool GG::on_ground() {
    probe_.clear();
    if (jr::PhysicsWorld* world = scene().service<jr::PhysicsWorld>())
        world->overlap_sphere(transform().position() - jr::kUp * kProbeDepth, 0, probe_);
    // NOTE: only what is solid is ground. Pick-ups, clean-up volumes, colour zones and picking
    // surfaces are triggers that a body passes through: counted, they held the character running in
    // mid-air wherever the content put one.
    std::erase_if(probe_, [](const jr::Collider* c) { return c->is_trigger(); });
    _Col_S.assign(probe_.begin(), probe_.end());
    return !_Col_S.empty();
}

void GG::set_fuel(float fuel) {
    _f_fuel = std::clamp(fuel, 0.0f, 1.0f);
    if (jr::SceneObject* gauge = _trn_Fuel.get()) gauge->transform().set_local_scale({1, _f_fuel, 1});
}

void GG::fade(const char* state, float seconds) {
    if (jr::Animator* anim = _Anim.get()) anim->cross_fade(state, seconds);
}

void GG::set_root_motion(bool on) {
    if (jr::Animator* anim = _Anim.get()) anim->apply_root_motion = on;
}

jr::Vec3 GG::velocity() const {
    const jr::Body* rig = _Rig.get();
    return rig ? rig->velocity() : jr::Vec3(0);
}

void GG::set_velocity(jr::Vec3 v) {
    if (jr::Body* rig = _Rig.get()) rig->set_velocity(v);
}

void GG::fn_Azimut() {
    jr::Transform& me = transform();
    const float dt = scene().time().delta();
    if (held()) {
        const float drag = JOY::_ ? JOY::_->_v_3d_Delta[0].x : 0;
        _f_Curs = std::clamp(_f_Curs + kCursorGain * drag, -kCursorLimit, kCursorLimit);
    } else {
        _f_Curs = me.position().x;
        me.set_rotation(jr::nlerp(me.rotation(), jr::kIdentity, kStraighten * dt));
    }
    if (jr::SceneObject* curs = _trn_Curs.get()) {
        jr::Transform& c = curs->transform();
        c.set_position({_f_Curs, c.position().y, me.position().z + kCursorAhead});
        const jr::Vec3 d = c.position() - me.position();
        me.set_rotation(jr::nlerp(me.rotation(), jr::look_rotation({d.x, 0, d.z}), kTurn * dt));
    }
    if (ALL* all = ALL::_.get()) all->_str_Input = JOY::_b_Touch[0] ? "Up" : "";
}

void GG::on_physics_step() {
    const jr::SceneObject* curs = _trn_Curs.get();
    if (!curs) return;
    const float dx = curs->transform().position().x - transform().position().x;
    const float vx = std::fabs(dx) < kPushDeadBand ? 0 : std::copysign(kPushSpeed, dx);
    const jr::Vec3 v = velocity();
    set_velocity({vx, v.y, v.z});
}

void GG::on_late_frame() {
    // The last level's runner lives to the end of the frame that built the next one; from then on the
    // camera is the new runner's.
    if (_.get() != this) return;
    follow_camera(std::min(1.0f, kCameraFollow * scene().time().delta()));
}

void GG::follow_camera(float k) {
    jr::Camera* cam = jr::Camera::main(scene());
    jr::SceneObject* rig = cam ? cam->object().parent() : nullptr;
    if (!rig) return;
    const jr::Vec3 p = transform().position();
    const jr::Vec3 r = rig->transform().position();
    const float finish = ALL::_ ? ALL::_->_f_Finish : 0;
    const float z = jr::lerp(r.z, p.z, k);
    if (p.z < finish - 0.5f)
        rig->transform().set_position({0, p.y < kCameraHeight ? 0 : p.y - kCameraHeight, z});
    else
        rig->transform().set_position({0, jr::lerp(r.y, p.y, k), z});
}

void GG::register_type(jr::TypeRegistry& r) {
    r.add<GG>("GG")
        .field("_cur_Break", &GG::_cur_Break)
        .field("_trn_Del_Plane", &GG::_trn_Del_Plane)
        .field("_trn_Roket_Emitor", &GG::_trn_Roket_Emitor)
        .field("_f_fuel", &GG::_f_fuel)
        .field("_but_Fuel", &GG::_but_Fuel)
        .field("_trn_Fuel", &GG::_trn_Fuel)
        .field("_list_Fun", &GG::_list_Fun)
        .field("_trn_Curs", &GG::_trn_Curs)
        .field("_f_Curs", &GG::_f_Curs)
        .field("_Many_Finesh", &GG::_Many_Finesh)
        .check([](const jr::Component& c, const jr::RefResolver&) -> jr::Result<void> {
            // NOTE: a state missing from the clips is a pose that never comes: without its run
            // the runner stands still at the start, and nothing ever says why.
            static constexpr const char* kStates[] = {"Happy Idle",  "RunFwdLoop",      "Jump",
                                                      "Joyful Jump", "Idle 02 (82_08)", "Swing 01 (43_03)"};
            const jr::Animator* anim = c.object().get<jr::Animator>();
            if (!anim) return jr::Error{"its object has no Animator: the runner cannot move"};
            const jr::ClipSet* set = anim->clips.get();
            if (!set) return jr::Error{"the Animator on its object has no clips: the runner cannot move"};
            for (const char* state : kStates)
                if (set->find(state) < 0)
                    return jr::Error{"the runner plays the clip \"" + std::string(state) +
                                     "\", which the clip set \"" + set->name() + "\" does not have"};
            return {};
        });
}
