/*
 * Registers the line's fields under their content names; `enabled` goes in as a getter and setter
 * pair because the flag behind it is private.
 */
#include "platform/render/line_renderer.h"

#include "platform/scene/type_registry.h"

namespace jr {

void LineRenderer::register_type(TypeRegistry& r) {
    r.add<LineRenderer>("LineRenderer")
        .field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("material", &LineRenderer::material)
        .property("enabled", &LineRenderer::enabled, &LineRenderer::set_enabled);
}

} // namespace jr
