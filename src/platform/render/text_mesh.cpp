/*
 * Exposes the text component's settings to content, sending the text through its setter and
 * binding the others straight to their members.
 */
#include "platform/render/text_mesh.h"

#include "platform/scene/type_registry.h"

namespace jr {

void TextMesh::register_type(TypeRegistry& r) {
    r.add<TextMesh>("TextMesh")
        .property("text", &TextMesh::text, &TextMesh::set_text)
        .field("color", &TextMesh::color)
        .field("outline", &TextMesh::outline)
        .field("character_size", &TextMesh::character_size)
        .field("align", &TextMesh::align);
}

} // namespace jr
