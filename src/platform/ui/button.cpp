#include "platform/ui/button.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace jr {

void Button::invoke(const OperationName& op) const {
    if (op.name.empty()) return;
    if (!TypeRegistry::instance().call(op.name, argument))
        warn("button " + object().path() + ": no game operation named \"" + op.name + "\"");
}

void Button::press() {
    pressed_ = true;
    invoke(on_down);
}

void Button::release(bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    // The operations may destroy or rebuild the UI; read what is needed before calling them.
    const bool click = inside && interactable && object().active_in_hierarchy();
    invoke(on_up);
    if (click) invoke(on_click);
}

void Button::register_type(TypeRegistry& r) {
    r.add<Button>("Button")
        .field("on_click", &Button::on_click)
        .field("on_down", &Button::on_down)
        .field("on_up", &Button::on_up)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable);
}

} // namespace jr
