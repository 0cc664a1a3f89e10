#include "track/DEST_CUBE.h"

#include "game/ALL.h"
#include "game/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace {
const jr::Vec3 kLift{0, 100, 0};

void lift(jr::Transform& t) {
    t.set_position(t.position() + kLift);
}
} // namespace

void DEST_CUBE::register_type(jr::TypeRegistry& r) {
    r.add<DEST_CUBE>("DEST_CUBE");
}

void DEST_CUBE::on_contact_begin(const jr::Contact& contact) {
    if (contact.other->object().name != tag::Doska) return;
    // The body that was hit moves with all its colliders; a board without a body moves alone.
    lift(contact.other_object().transform());
}

void DEST_CUBE::on_trigger_enter(jr::Collider& other) {
    jr::SceneObject& obj = other.object();
    if (obj.name == tag::Rubin || obj.name == tag::Mani || obj.name == tag::Fuel) lift(obj.transform());
    if (obj.name != tag::Kill) return;
    // A hazard's collider sits on a child of the hazard, so its parent is the whole hazard.
    jr::SceneObject* hazard = obj.parent();
    const jr::SceneObject* level = ALL::level_root();
    if (!hazard || hazard == level) {
        // NOTE: lifting the level root would take the whole course away, so a misbuilt hazard
        // (its "Kill" collider on its root) goes up alone.
        jr::warn("DEST_CUBE: '" + obj.path() +
                 "' is a \"Kill\" collider that is not on a child of its hazard");
        lift(obj.transform());
        return;
    }
    lift(hazard->transform());
}
