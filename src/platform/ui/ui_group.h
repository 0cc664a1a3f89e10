#pragma once
// A group of UI objects faded together: its alpha multiplies the alpha of everything below it,
// nested groups included. The group is shown and clickable while its object is active.
//
//   panel->object().set_active(true);
//   panel->alpha = 0.5f;
#include "platform/scene/component.h"

namespace jr {

class TypeRegistry;

class UIGroup final : public Component {
  public:
    /// 0 (invisible) to 1 (opaque); values outside are clamped when drawn.
    float alpha = 1;

    /// Registers "UIGroup" for content.
    static void register_type(TypeRegistry& r);
};

} // namespace jr
