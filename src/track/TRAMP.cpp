#include "track/TRAMP.h"

#include <glm/geometric.hpp>

#include "game/tags.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {
constexpr float kSlowScale = 0.2f;
constexpr float kStepAtFullSpeed = 0.02f;
constexpr float kPickDistance = 100;
} // namespace

void TRAMP::on_create() {
    _ = this;
    if (_mat.size() < 2)
        jr::warn("TRAMP on \"" + object().path() +
                 "\": _mat needs two materials (drawing look, placed look)");
}

void TRAMP::on_start() {
    start(ie_A());
}

void TRAMP::on_destroy() {
    // NOTE: a pad that goes away in the middle of a drag must not leave the game in slow motion.
    if (drawing_) set_slow(false);
}

jr::Seq TRAMP::ie_A() {
    set_slow(false);
    jr::Vec3 _v_loc_Cam{0, 0, 0};
    for (;;) {
        const jr::Input* input = scene().service<jr::Input>();
        while (!input || !input->mouse_down()) {
            co_await jr::next_frame();
            input = scene().service<jr::Input>();
        }

        if (_Ren) _Ren->set_enabled(true);
        set_look(0);
        // Comes before pick, so that the pad left by the last stroke cannot stop the ray short of
        // the surface behind it.
        set_solid(false);
        jr::Vec3 hit{0, 0, 0};
        if (pick(hit)) {
            // Storing the offset lets the anchor travel with the rig: rig z 10 and hit z 14 give
            // -4, so once the rig is at 12 the anchor is at 16.
            if (jr::SceneObject* r = rig()) _v_loc_Cam = r->transform().position() - hit;
            transform().set_position(hit);
            // NOTE: a new anchor starts a new pad with no length until a drag step stretches it, so a
            // tap leaves a pad of length 0, not a copy of the last pad at a new place.
            transform().set_local_scale({1, 1, 0});
        }
        set_slow(true);

        for (;;) {
            input = scene().service<jr::Input>();
            // Losing the input service counts as a release, so slow motion cannot get stuck. The
            // pad keeps the shape of its last drag step, as the pointer is not read again here.
            if (!input || !input->mouse_held()) {
                set_slow(false);
                if (_Ren) _Ren->set_enabled(true);
                set_look(1);
                set_solid(true);
                break;
            }
            if (pick(hit)) {
                jr::Transform& t = transform();
                // rig() cannot be null here: pick has just succeeded, which requires a main
                // camera.
                const jr::Vec3 anchor = rig()->transform().position() - _v_loc_Cam;
                t.set_position(anchor);
                const jr::Vec3 along = hit - anchor;
                const float length = glm::length(along);
                // NOTE: with no length there is no direction to face; the pad keeps its last turn.
                if (length > 1e-4f) t.set_rotation(jr::look_rotation(along, jr::kUp));
                t.set_local_scale({1, 1, length});
            }
            co_await jr::end_of_frame();
        }
        // Keeps the placed pad solid for a physics step before another press can switch its
        // colliders off.
        co_await jr::next_physics_step();
    }
}

void TRAMP::set_slow(bool slow) {
    drawing_ = slow;
    const float scale = slow ? kSlowScale : 1.0f;
    jr::Time& time = scene().time();
    time.set_time_scale(scale);
    // The step shrinks with the time scale, 0.02 * 0.2 = 0.004, so physics still runs 50 steps per
    // real second and slow motion stays smooth.
    time.set_step_length(kStepAtFullSpeed * scale);
}

void TRAMP::set_look(std::size_t index) {
    // A short `_mat` list leaves the current materials in place.
    if (index >= _mat.size()) return;
    for (jr::MeshRenderer* ren : {_Ren.get(), _Ren_Back.get()})
        if (ren) ren->material = _mat[index];
}

void TRAMP::set_solid(bool solid) {
    for (jr::Collider* c : {_Coll.get(), _Coll_Back.get()})
        if (c) c->set_enabled(solid);
}

bool TRAMP::pick(jr::Vec3& point) const {
    const jr::Input* input = scene().service<jr::Input>();
    return input && pick_at(scene(), input->mouse_position(), point);
}

bool TRAMP::pick_at(jr::Scene& scene, jr::Vec2 px, jr::Vec3& point) {
    jr::PhysicsWorld* world = scene.service<jr::PhysicsWorld>();
    const jr::Camera* cam = jr::Camera::main(scene);
    if (!world || !cam) return false;
    const jr::Ray ray = cam->screen_point_to_ray(px);
    jr::RaycastHit hit;
    if (!world->raycast(ray.origin, ray.direction, kPickDistance, hit)) return false;
    if (!hit.collider || hit.collider->object().name != tag::Ray) return false;
    point = hit.point;
    return true;
}

jr::SceneObject* TRAMP::rig() const {
    jr::Camera* cam = jr::Camera::main(scene());
    if (!cam) return nullptr;
    jr::SceneObject* parent = cam->object().parent();
    return parent ? parent : &cam->object();
}

void TRAMP::register_type(jr::TypeRegistry& r) {
    r.add<TRAMP>("TRAMP")
        .field("_Coll", &TRAMP::_Coll)
        .field("_Coll_Back", &TRAMP::_Coll_Back)
        .field("_Ren", &TRAMP::_Ren)
        .field("_Ren_Back", &TRAMP::_Ren_Back)
        .field("_mat", &TRAMP::_mat);
}
