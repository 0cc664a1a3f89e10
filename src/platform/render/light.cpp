/*
 * Gives the sun's direction from its object's transform, so turning the object turns the light,
 * and registers the light's fields for content.
 */
#include "platform/render/light.h"

#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"

namespace jr {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::register_type(TypeRegistry& r) {
    r.add<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient);
}

} // namespace jr
