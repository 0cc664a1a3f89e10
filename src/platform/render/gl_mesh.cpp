/*
 * Owns the GL buffers and vertex array of one mesh and draws it instanced. upload() records the
 * vertex layout in the vertex array, so a draw needs only bind(), the caller's per-copy pointers
 * and draw_instances(). These calls need a current GL context, as does destroying an uploaded
 * mesh.
 */
#include "platform/render/gl_mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace jr {

GlMesh::~GlMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::upload(const MeshData& mesh, bool two_sided) {
    two_sided_ = two_sided;
    index_count_ = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    // The vertex array remembers this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, swell)));
    // Divisor 1 advances these attributes once per copy instead of once per vertex.
    for (GLuint loc = kFirstInstanceAttribute; loc <= kLastInstanceAttribute; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    // Unbound so that later attribute or index buffer calls cannot alter this mesh's recorded
    // state.
    glBindVertexArray(0);
}

void GlMesh::bind() const {
    glBindVertexArray(vao_);
}

void GlMesh::draw_instances(int count) const {
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_SHORT, nullptr, count);
}

} // namespace jr
