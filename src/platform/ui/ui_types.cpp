/*
 * Passes one registry to each component's own registration function, so the details of a type stay
 * with that type. A new UI component needs its call added to this list.
 */
#include "platform/ui/ui_types.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace jr {

void register_ui_types(TypeRegistry& registry) {
    Canvas::register_type(registry);
    UIRect::register_type(registry);
    UIGroup::register_type(registry);
    Label::register_type(registry);
    Image::register_types(registry);
    RawImage::register_type(registry);
    Button::register_type(registry);
    InputField::register_type(registry);
}

} // namespace jr
