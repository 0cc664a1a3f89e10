#include "platform/physics/contact.h"

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace jr {

SceneObject& Contact::other_object() const {
    if (Body* b = other->attached_body()) return b->object();
    return other->object();
}

Body* Contact::other_body() const {
    return other->attached_body();
}

} // namespace jr
