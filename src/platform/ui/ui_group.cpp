/*
 * Registers UIGroup for content, with alpha as its one field.
 */
#include "platform/ui/ui_group.h"

#include "platform/scene/type_registry.h"

namespace jr {

void UIGroup::register_type(TypeRegistry& r) {
    r.add<UIGroup>("UIGroup").field("alpha", &UIGroup::alpha);
}

} // namespace jr
