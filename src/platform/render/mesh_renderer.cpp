/*
 * Gives a renderer its own copy of a shared material on request, and registers its fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace jr {

Material& MeshRenderer::own_material() {
    if (own_ && material.get() == own_.get()) return *own_;
    const Material* current = material.get();
    if (!own_)
        own_ = std::make_unique<Material>((current ? current->name() : std::string("white")) + " (own)");
    // If `material` was reassigned since, the existing copy takes the new look but keeps its name
    // and address.
    if (current) own_->copy_look(*current);
    material = own_.get();
    return *own_;
}

void MeshRenderer::register_type(TypeRegistry& r) {
    auto b = r.add<MeshRenderer>("MeshRenderer");
    add_fields<MeshRenderer>(b);
}

} // namespace jr
