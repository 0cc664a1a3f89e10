#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/label.h"

namespace jr {
namespace {
Ref<InputField> g_focused;
}

InputField::~InputField() {
    if (g_focused.get() == this) g_focused = nullptr;
}

Label* InputField::placeholder() const {
    SceneObject* child = object().child(0);
    return child ? child->get<Label>() : nullptr;
}

InputField* InputField::focused() {
    return g_focused.get();
}

void InputField::focus() {
    if (g_focused.get() == this) return;
    end_edit();
    g_focused = this;
}

void InputField::end_edit() {
    InputField* f = g_focused.get();
    if (!f) return;
    g_focused = nullptr;
    if (f->on_end_edit.name.empty()) return;
    if (!TypeRegistry::instance().call(f->on_end_edit.name, f->text_))
        warn("input field " + f->object().path() + ": no game operation named \"" + f->on_end_edit.name +
             "\"");
}

void InputField::type(const std::string& text) {
    // Text that does not fit is dropped whole: with 30 of 32 bytes used, a 3-byte character adds
    // nothing. A negative max_length counts as 0.
    if (text_.size() + text.size() <= static_cast<std::size_t>(std::max(0, max_length))) text_ += text;
}

void InputField::erase_last() {
    // Back over UTF-8 continuation bytes, so a whole character goes.
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
}

void InputField::on_deactivated() {
    if (g_focused.get() == this) g_focused = nullptr;
}

void InputField::register_type(TypeRegistry& r) {
    r.add<InputField>("InputField")
        .property("text", &InputField::text, &InputField::set_text)
        .field("font_size", &InputField::font_size)
        .field("color", &InputField::color)
        .field("align", &InputField::align)
        .field("on_end_edit", &InputField::on_end_edit)
        .field("max_length", &InputField::max_length);
}

} // namespace jr
