#pragma once
// A mesh renderer with blend shapes. Shape 0 swells the part: at weight w (0 to 100) its surface
// moves out by inflate_amount × w / 100 on top of the renderer's own inflate.
//
//   renderer.set_blend_shape_weight(0, 100 * blend);
#include "platform/render/mesh_renderer.h"

namespace jr {

class SkinnedMeshRenderer final : public MeshRenderer {
  public:
    /// Number of blend shapes a skinned renderer has.
    static constexpr int kBlendShapeCount = 1;

    /// Swelling at full weight of shape 0, in the mesh's own units.
    float inflate_amount = 0.15f;

    /// Sets the weight of shape `index` (0 to 100 is the authored range); other indices are ignored.
    void set_blend_shape_weight(int index, float weight);
    /// The weight of shape `index`, 0 for an index that does not exist.
    float blend_shape_weight(int index) const;

    float swelling() const override;

    /// Registers "SkinnedMeshRenderer" for content.
    static void register_type(TypeRegistry& r);

  private:
    float shape0() const { return weight_; }
    void set_shape0(float w) { weight_ = w; }
    float weight_ = 0;
};

} // namespace jr
