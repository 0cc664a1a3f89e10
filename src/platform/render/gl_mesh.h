#pragma once
// A mesh uploaded to the GPU (engine-internal).
#include "platform/render/mesh_data.h"

namespace jr {

/// Vertex attribute locations that take one value per drawn copy (the renderer points them).
inline constexpr unsigned kFirstInstanceAttribute = 4, kLastInstanceAttribute = 13;

class GlMesh {
  public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Uploads the mesh; a flat mesh (`two_sided`) is drawn from both sides.
    void upload(const MeshData& mesh, bool two_sided);
    /// Binds its vertex array, for draw_instances() after the caller has pointed the per-object
    /// attributes at their data.
    void bind() const;
    /// Draws `count` copies with the program in use; the mesh must be bound.
    void draw_instances(int count) const;
    bool two_sided() const { return two_sided_; }
    /// Triangles of one drawn copy.
    int triangle_count() const { return index_count_ / 3; }

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int index_count_ = 0;
    bool two_sided_ = false;
};

} // namespace jr
