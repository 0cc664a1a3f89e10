/*
 * Passes the registry to each render component's own register_type(), so a new component needs its
 * header and one call here before content can name it.
 */
#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace jr {

void register_render_types(TypeRegistry& registry) {
    MeshRenderer::register_type(registry);
    SkinnedMeshRenderer::register_type(registry);
    Camera::register_type(registry);
    Light::register_type(registry);
    TextMesh::register_type(registry);
    LineRenderer::register_type(registry);
}

} // namespace jr
