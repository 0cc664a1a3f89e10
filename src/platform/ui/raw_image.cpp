/*
 * Registers RawImage for content, exposing its texture name, texture window and tint as plain
 * fields.
 */
#include "platform/ui/raw_image.h"

#include "platform/scene/type_registry.h"

namespace jr {

void RawImage::register_type(TypeRegistry& r) {
    r.add<RawImage>("RawImage")
        .field("texture", &RawImage::texture)
        .field("uv_rect", &RawImage::uv_rect)
        .field("color", &RawImage::color);
}

} // namespace jr
