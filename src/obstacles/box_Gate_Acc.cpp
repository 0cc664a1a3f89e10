#include "obstacles/box_Gate_Acc.h"

#include "game/tags.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace {
constexpr float kPush = 3;
} // namespace

void box_Gate_Acc::on_trigger_enter(jr::Collider& other) {
    push(other);
}

void box_Gate_Acc::on_trigger_stay(jr::Collider& other) {
    push(other);
}

void box_Gate_Acc::push(jr::Collider& other) {
    if (other.object().name != tag::GG) return;
    // NOTE: the player's "GG" collider may sit on a child of the object carrying its body; the body
    // the collider belongs to is the one to push.
    if (jr::Body* body = other.attached_body())
        body->add_force(-kPush * transform().right(), jr::ForceMode::VelocityChange);
}

void box_Gate_Acc::register_type(jr::TypeRegistry& r) {
    r.add<box_Gate_Acc>("box_Gate_Acc");
}
