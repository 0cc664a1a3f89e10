/*
 * Registers Label for content; the text goes through its getter and setter because the string
 * itself is private, while the look is plain fields.
 */
#include "platform/ui/label.h"

#include "platform/scene/type_registry.h"

namespace jr {

void Label::register_type(TypeRegistry& r) {
    r.add<Label>("Label")
        .property("text", &Label::text, &Label::set_text)
        .field("font_size", &Label::font_size)
        .field("color", &Label::color)
        .field("align", &Label::align)
        .field("shadow", &Label::shadow)
        .field("outline", &Label::outline);
}

} // namespace jr
