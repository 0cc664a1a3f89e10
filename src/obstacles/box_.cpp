#include "obstacles/box_.h"

#include "game/SCORE.h"
#include "game/tags.h"
#include "obstacles/box_fields.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"

namespace {} // namespace

void box_::on_create() {
    _Rig = object().get<jr::Body>();
    object().set_layer(jr::SceneObject::kIgnoreRaycastLayer);
}

void box_::on_contact_begin(const jr::Contact& contact) {
    if (take_points())
        if (SCORE* score = SCORE::_.get()) {
            const float points = static_cast<float>(_score);
            if (_b_score_only_GG && contact.other->object().name != tag::GG)
                score->fn_SCORE_Hide(points, transform().position());
            else
                score->fn_SCORE(points, transform().position());
        }
    if (_life > -1) scene().destroy(object(), _life);
}

bool box_::take_points() {
    if (!_b_Score || _score < 1) return false;
    _b_Score = false;
    return true;
}

box_* box_::of(const jr::Collider& collider) {
    // The collider's own object is tried first; the body's object covers colliders placed on other
    // objects of the same body.
    if (box_* own = collider.object().get<box_>()) return own;
    const jr::Body* body = collider.attached_body();
    return body ? body->object().get<box_>() : nullptr;
}

void box_::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_>("box_"));
}
