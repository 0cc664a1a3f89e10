#include "platform/scene/component.h"

#include "platform/scene/scene_object.h"

namespace jr {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

} // namespace jr
