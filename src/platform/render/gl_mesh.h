#pragma once
// A mesh uploaded to the GPU (engine-internal).
#include "platform/render/mesh_data.h"

namespace jr {

class GlMesh {
  public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Uploads the mesh; a flat mesh (`two_sided`) is drawn from both sides.
    void upload(const MeshData& mesh, bool two_sided);
    /// Binds and draws it with the program in use.
    void draw() const;
    bool two_sided() const { return two_sided_; }
    /// Triangles drawn by one draw().
    int triangle_count() const { return index_count_ / 3; }

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int index_count_ = 0;
    bool two_sided_ = false;
};

} // namespace jr
