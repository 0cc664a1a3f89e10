/*
 * Builds a burst of debris inside the destroy hook, while the object's transform and renderer can
 * still be read. Each pass of the loop draws its random values, copies a template under the level
 * root, launches the copy and schedules its removal, so nothing here has to outlive the object.
 */
#include "effects/fx_Dest_Par.h"

#include <glm/gtc/quaternion.hpp>

#include "game/ALL.h"
#include "platform/physics/body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace {
/// Pieces start half a unit up and a little behind the destroyed object, in world axes.
const jr::Vec3 kSpawnOffset{0, 0.5f, -0.6f};
} // namespace

void fx_Dest_Par::on_destroy() {
    if (ALL::tearing_down() || _kol <= 0) return;
    if (_pref_Par.empty()) {
        jr::warn("fx_Dest_Par on \"" + object().path() + "\": _pref_Par holds no piece template");
        return;
    }
    if (_b_mat_Parent)
        if (const jr::MeshRenderer* own = object().get<jr::MeshRenderer>()) _mat = own->material;

    jr::Scene& s = scene();
    jr::Random& rnd = s.random();
    const jr::Vec3 from = transform().position() + kSpawnOffset;
    const jr::Vec3 up = transform().up();
    jr::SceneObject* parent = ALL::level_root();
    for (int i = 0; i < _kol; ++i) {
        // k indexes _pref_Par, so this relies on the integer range leaving out its upper bound.
        const int k = rnd.range(0, static_cast<int>(_pref_Par.size()));
        const int a = rnd.range(0, 360);
        const float speed = rnd.range(_mov_ot, _mov_do);
        const float spin_y = rnd.range(_rot_ot, _rot_do);
        const float spin_z = rnd.range(_rot_ot, _rot_do);
        const float spin_x = rnd.range(_rot_ot, _rot_do);
        const jr::Body* tmpl = _pref_Par[static_cast<std::size_t>(k)].get();
        // Tested after the draws: an empty slot costs the burst one piece but uses up as many
        // random numbers as a filled one.
        if (!tmpl) continue;

        jr::SceneObject& piece = s.instantiate(tmpl->object(), from, jr::kIdentity, parent);
        // Turns the object's up about the fixed forward axis by a random whole degree; with up at
        // right angles to that axis the pieces fan out in a flat ring.
        const jr::Vec3 dir = glm::angleAxis(glm::radians(static_cast<float>(a)), jr::kForward) * up;
        if (jr::Body* body = piece.get<jr::Body>()) {
            // A draw of 3 with _speed 2 launches at 6.
            body->set_velocity(dir * speed * _speed);
            body->set_angular_velocity({spin_x, spin_y, spin_z});
        }
        if (_b_mat_Parent && _mat)
            if (jr::MeshRenderer* ren = piece.get_in_children<jr::MeshRenderer>())
                // NOTE: a copy of the look, not the material itself: a renderer's own material dies with
                // the destroyed renderer, and the pieces outlive it.
                ren->own_material().copy_look(*_mat);
        s.destroy(piece, _life);
    }
}

void fx_Dest_Par::register_type(jr::TypeRegistry& r) {
    r.add<fx_Dest_Par>("fx_Dest_Par")
        .field("_b_mat_Parent", &fx_Dest_Par::_b_mat_Parent)
        .field("_pref_Par", &fx_Dest_Par::_pref_Par)
        .field("_kol", &fx_Dest_Par::_kol)
        .field("_speed", &fx_Dest_Par::_speed)
        .field("_life", &fx_Dest_Par::_life)
        .field("_mov_ot", &fx_Dest_Par::_mov_ot)
        .field("_mov_do", &fx_Dest_Par::_mov_do)
        .field("_rot_ot", &fx_Dest_Par::_rot_ot)
        .field("_rot_do", &fx_Dest_Par::_rot_do);
}
