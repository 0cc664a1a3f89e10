/*
 * Turns one stored weight into extra swelling, whether it was set by index from code or as a
 * property from content.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/scene/type_registry.h"

namespace jr {

void SkinnedMeshRenderer::set_blend_shape_weight(int index, float weight) {
    if (index == 0) weight_ = weight;
}

float SkinnedMeshRenderer::blend_shape_weight(int index) const {
    return index == 0 ? weight_ : 0.0f;
}

float SkinnedMeshRenderer::swelling() const {
    // The weight is not clamped: with inflate 0 and inflate_amount 0.15, weight 50 gives 0.075 and
    // 200 gives 0.3.
    return inflate + inflate_amount * weight_ / 100.0f;
}

void SkinnedMeshRenderer::register_type(TypeRegistry& r) {
    auto b = r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    add_fields<SkinnedMeshRenderer>(b);
    b.field("inflate_amount", &SkinnedMeshRenderer::inflate_amount)
        .property("blend_shape_weight", &SkinnedMeshRenderer::shape0, &SkinnedMeshRenderer::set_shape0);
}

} // namespace jr
