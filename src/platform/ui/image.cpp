#include "platform/ui/image.h"

#include "platform/scene/type_registry.h"

namespace jr {

namespace {
template <class T> void add(TypeRegistry& r, const char* name) {
    r.add<T>(name)
        .field("color", &Image::color)
        .field("corner_radius", &Image::corner_radius)
        .field("shadow", &Image::shadow)
        .field("takes_pointer", &Image::takes_pointer);
}
} // namespace

void Image::register_types(TypeRegistry& r) {
    add<Image>(r, "Image");
    add<Panel>(r, "Panel");
}

} // namespace jr
