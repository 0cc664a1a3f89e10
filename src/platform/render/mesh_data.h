#pragma once
// A triangle mesh on the CPU side, as the renderer uploads it. Triangles wind so that
// cross(b − a, c − a) points out of the surface in world axes (the renderer flips z, and the
// front-face winding with it).
#include <cstdint>
#include <vector>

#include "platform/render/primitive.h"
#include "platform/scene/math.h"

namespace jr {

/// One vertex: position, normal, texture coordinate, and the direction in which swelling moves
/// it (chosen so that every face of the mesh moves out by the swelling amount, without gaps).
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec3 swell;
};

/// Vertices and a triangle list of indices into them.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// How finely round meshes are divided: in full, or coarser for what is small on screen.
enum class MeshDetail : std::uint8_t { Full, Low };

/// Builds one of the built-in meshes (see primitive.h for sizes).
MeshData build_primitive(Primitive p, MeshDetail detail = MeshDetail::Full);

} // namespace jr
