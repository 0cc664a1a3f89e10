#include "obstacles/box_Boom.h"

#include <vector>

#include "effects/SoundController.h"
#include "game/ALL.h"
#include "game/SCORE.h"
#include "game/tags.h"
#include "obstacles/box_fields.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace {
constexpr float kTilt = 30;

// NOTE: one buffer for every blast. Blasts never nest (a chained box goes off later, from the
// scene's destruction pass), so reusing it is safe and keeps blasts from allocating.
std::vector<jr::Collider*>& caught_buffer() {
    static std::vector<jr::Collider*> buffer;
    return buffer;
}
} // namespace

void box_Boom::on_create() {
    box_::on_create();
    object().name = "box_Boom";
    const int heading = scene().random().range(0, 360);
    transform().set_rotation(jr::from_euler({kTilt, static_cast<float>(heading), 0}));
}

void box_Boom::on_contact_begin(const jr::Contact& contact) {
    box_::on_contact_begin(contact);
    if (contact.other->object().name == tag::GG || box_::of(*contact.other)) scene().destroy(object());
}

void box_Boom::on_destroy() {
    if (ALL::tearing_down()) return;
    jr::Scene& s = scene();
    const jr::Vec3 at = transform().position();
    SoundController::play("bomb");

    if (const jr::SceneObject* area = _trn_Area.get()) {
        jr::SceneObject& marker = s.instantiate(*area, at, jr::kIdentity, ALL::level_root());
        const float d = 2 * _f_Radius_Boom;
        marker.transform().set_local_scale({d, d, d});
    } else {
        jr::warn("box_Boom on '" + object().path() + "': _trn_Area is not set; the blast leaves no marker");
    }

    jr::PhysicsWorld* world = s.service<jr::PhysicsWorld>();
    if (!world) return;
    std::vector<jr::Collider*>& caught = caught_buffer();
    world->overlap_sphere(at, _f_Radius_Boom, caught);
    SCORE* score = SCORE::_.get();
    for (jr::Collider* c : caught) {
        box_* box = box_::of(*c);
        if (!box) continue;
        if (box->take_points() && score)
            score->fn_SCORE(static_cast<float>(box->_score), box->transform().position());
        s.destroy(box->object());
    }
    caught.clear();
}

void box_Boom::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_Boom>("box_Boom")).field("_trn_Area", &box_Boom::_trn_Area);
}
