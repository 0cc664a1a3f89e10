#include "obstacles/box_Kill.h"

#include "effects/SoundController.h"
#include "game/ALL.h"
#include "game/tags.h"
#include "obstacles/box_fields.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/scene/scene.h"
#include "player/GG.h"

namespace {} // namespace

void box_Kill::on_create() {
    box_::on_create();
    object().name = tag::box_Kill;
}

void box_Kill::on_contact_begin(const jr::Contact& contact) {
    box_::on_contact_begin(contact);
    if (contact.other->object().name != tag::LF) return;
    ALL* all = ALL::_.get();
    GG* gg = all ? all->_GG.get() : nullptr;
    // NOTE: a character already on its way out counts as gone, so a second lethal contact in the
    // same step cannot start the defeat again.
    if (!gg || gg->object().destroy_pending()) return;
    SoundController::play("hazard");
    gg->object().set_active(false);
    scene().destroy(gg->object());
    all->lose();
}

void box_Kill::register_type(jr::TypeRegistry& r) {
    box_fields(r.add<box_Kill>("box_Kill"));
}
