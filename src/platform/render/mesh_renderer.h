#pragma once
// Draws one built-in mesh with a material. Materials are shared: a colour change on the material
// shows on every renderer that uses it. own_material() gives this renderer a copy of its own.
//
//   auto& r = obj.add<jr::MeshRenderer>();
//   r.mesh = jr::Primitive::Sphere;
//   r.material = assets.material("Coin");
#include <memory>

#include "platform/render/material.h"
#include "platform/render/primitive.h"
#include "platform/scene/component.h"

namespace jr {

class TypeRegistry;

class MeshRenderer : public Component {
  public:
    /// Which built-in mesh is drawn (see primitive.h).
    Primitive mesh = Primitive::Box;
    /// The material drawn with; none draws plain white.
    Ref<Material> material;
    /// Units the surface moves out along its normals (in the mesh's own units), for a swollen look.
    float inflate = 0;

    /// A disabled renderer draws nothing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

    /// How far the surface is swollen this frame.
    virtual float swelling() const { return inflate; }

    /// This renderer's own material: made on first use as a copy of the current one (or of plain white),
    /// and drawn from then on; changing it changes no other renderer.
    Material& own_material();

    /// Registers "MeshRenderer" for content.
    static void register_type(TypeRegistry& r);

  protected:
    template <class R, class B> static void add_fields(B& builder);

  private:
    bool enabled_ = true;
    std::unique_ptr<Material> own_;
};

template <class R, class B> void MeshRenderer::add_fields(B& builder) {
    builder.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("inflate", &MeshRenderer::inflate)
        .template property<bool>("enabled", &R::enabled, &R::set_enabled);
}

} // namespace jr
