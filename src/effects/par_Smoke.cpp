/*
 * Picks a look on start, then a single sequence moves and sizes the puff each frame until its time
 * is up and destroys the object.
 */
#include "effects/par_Smoke.h"

#include "platform/physics/body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

void par_Smoke::on_start() {
    if (!_mat_Color.empty()) {
        const int k = scene().random().range(0, static_cast<int>(_mat_Color.size()));
        if (jr::MeshRenderer* ren = object().get<jr::MeshRenderer>())
            ren->material = _mat_Color[static_cast<std::size_t>(k)];
    }
    start(ie_A());
}

jr::Seq par_Smoke::ie_A() {
    // NOTE: with no player character there is no motion to take over; the puff drifts on its own.
    if (const GG* gg = GG::_.get())
        if (const jr::Body* body = gg->_Rig.get()) {
            const jr::Vec3 v = body->velocity();
            // Sampled once, so a later turn of the player does not bend the puff's path; the
            // vertical part is dropped, so a jump does not lift it.
            _v_Speed += jr::Vec3(v.x, 0, v.z);
        }
    float t = 0;
    do {
        const float dt = scene().time().delta();
        t += 2 * dt;
        jr::Transform& tr = transform();
        tr.set_local_position(tr.local_position() + _v_Speed * dt);
        // With _f_scale 0.1 a curve value of 0.5 gives 0.05; the last pass may evaluate the curve
        // slightly past 1.
        const float size = _f_scale * _cur.evaluate(t);
        tr.set_local_scale({size, size, size});
        co_await jr::next_frame();
    } while (t < 1);
    scene().destroy(object());
}

void par_Smoke::register_type(jr::TypeRegistry& r) {
    r.add<par_Smoke>("par_Smoke")
        .field("_cur", &par_Smoke::_cur)
        .field("_mat_Color", &par_Smoke::_mat_Color)
        .field("_v_Speed", &par_Smoke::_v_Speed)
        .field("_f_scale", &par_Smoke::_f_scale);
}
