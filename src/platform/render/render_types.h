#pragma once
// Registers the render components (MeshRenderer, SkinnedMeshRenderer, Camera, Light, TextMesh,
// LineRenderer) with the field registry, so content can name them.
namespace jr {

class TypeRegistry;

void register_render_types(TypeRegistry& registry);

} // namespace jr
