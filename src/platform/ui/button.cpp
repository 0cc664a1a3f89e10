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
    // Deactivating a held button clears pressed_, so its late release calls neither on_up nor
    // on_click.
    if (!pressed_) return;
    pressed_ = false;
    // The operations may destroy or rebuild the UI; read what is needed before calling them.
    const bool click = inside && interactable && object().active_in_hierarchy();
    // on_up runs before on_click, and the click is already decided: on_up clearing interactable
    // does not cancel it.
    invoke(on_up);
    if (click) invoke(on_click);
}

void Button::register_type(TypeRegistry& r) {
    r.add<Button>("Button")
        .field("on_click", &Button::on_click)
        .field("on_down", &Button::on_down)
        .field("on_up", &Button::on_up)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable)
        .check([](const Component& c, const RefResolver& refs) {
            return static_cast<const Button&>(c).check_argument(refs);
        });
}

Result<void> Button::check_argument(const RefResolver& refs) const {
    // NOTE: a control whose argument the operation cannot use does nothing when pressed, and the
    // panel it should close stays for ever.
    const TypeRegistry& ops = TypeRegistry::instance();
    for (const OperationName* op : {&on_click, &on_down, &on_up}) {
        if (op->name.empty()) continue;
        auto bad = [&](const std::string& why) {
            return Error{"field \"argument\": " + op->name + " " + why + ", got " + argument.dump()};
        };
        switch (ops.operation_argument(op->name)) {
        case OperationArgument::Any:
            break;
        case OperationArgument::Integer:
            if (!argument.is_number_integer()) return bad("takes a whole number");
            break;
        case OperationArgument::Text:
            if (!argument.is_string()) return bad("takes a text");
            break;
        case OperationArgument::Object: {
            if (!argument.is_string()) return bad("takes the path of an object");
            if (Result<SceneObject*> o = refs.object(argument.get<std::string>()); !o)
                return bad("takes the path of an object: " + o.error());
            break;
        }
        }
    }
    return {};
}

} // namespace jr
