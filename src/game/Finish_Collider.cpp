/*
 * Looks for Fig_ on the touched collider's own object, but destroys what contact.other_object()
 * returns; contacts without a Fig_ are left alone.
 */
#include "game/Finish_Collider.h"

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "track/Fig_.h"

void Finish_Collider::on_contact_begin(const jr::Contact& contact) {
    if (contact.other->object().get<Fig_>()) scene().destroy(contact.other_object());
}

void Finish_Collider::register_type(jr::TypeRegistry& r) {
    r.add<Finish_Collider>("Finish_Collider");
}
