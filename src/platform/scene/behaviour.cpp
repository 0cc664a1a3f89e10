#include "platform/scene/behaviour.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace jr {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && object().active_in_hierarchy();
}

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Before creation or on an inactive object the flag is only stored; on_activated reads it
    // later.
    if (!created_ || !object().active_in_hierarchy()) return;
    if (e && !enable_called_) {
        enable_called_ = true;
        on_enable();
    } else if (!e && enable_called_) {
        enable_called_ = false;
        on_disable();
    }
}

void Behaviour::on_activated() {
    if (!created_) {
        created_ = true;
        scene().register_behaviour(*this);
        on_create();
        if (!object().active_in_hierarchy()) return; // on_create may deactivate its own object
    }
    // If on_create switched the behaviour off and on again, set_enabled has already run on_enable;
    // the flag prevents a second call.
    if (enabled_ && !enable_called_) {
        enable_called_ = true;
        on_enable();
    }
}

void Behaviour::on_deactivated() {
    scene().stop_sequences(*this);
    if (enable_called_) {
        enable_called_ = false;
        on_disable();
    }
}

void Behaviour::on_destroying() {
    scene().stop_sequences(*this);
    // Registration happens at creation, so without it there is no list entry to clear.
    if (created_) scene().unregister_behaviour(*this);
}

void Behaviour::start(Seq seq) {
    scene().start_sequence(*this, std::move(seq));
}

void Behaviour::stop_all_sequences() {
    scene().stop_sequences(*this);
}

const std::string& Behaviour::type_name() const {
    static const std::string unknown = "Behaviour";
    const ComponentType* t = TypeRegistry::instance().type_of(*this);
    return t ? t->name() : unknown;
}

} // namespace jr
