/*
 * Builds the procedural meshes in code, with no model files. build_primitive() picks a grid size
 * and one or more shape builders, which append vertices and indices to the same MeshData, so a
 * cylinder is a side followed by two caps. Round shapes lay rings of vertices and have stitch()
 * join them. A last pass over the finished mesh settles the winding, which is why it has to run
 * after all the builders.
 */
#include "platform/render/mesh_data.h"

#include <cmath>

namespace jr {
namespace {
constexpr float kPi = 3.14159265358979f;

// How finely round meshes are divided.
struct Grid {
    int segments; // around the y axis
    int rings;    // pole to pole
};

Grid grid_for(MeshDetail detail) {
    // Both ring counts are even so that sphere() finds a ring exactly at the equator: 12 / 2 = 6
    // and 8 / 2 = 4.
    return detail == MeshDetail::Full ? Grid{24, 12} : Grid{12, 8};
}

std::uint16_t add(MeshData& m, Vec3 p, Vec3 n, Vec2 uv, Vec3 swell) {
    m.vertices.push_back({p, n, uv, swell});
    // The returned index is what triangles refer to. Indices have 16 bits, so one mesh can hold at
    // most 65536 vertices; a full sphere has 13 × 25 = 325.
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

void quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    // The corners must go round the outline, since the two triangles share the diagonal from `a`
    // to `c`.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A grid of (rows + 1) × (cols + 1) vertices, already added from `first`, stitched into quads.
void stitch(MeshData& m, std::uint16_t first, int rows, int cols) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // A row holds cols + 1 vertices, as its last repeats the place of its first with
            // another texture coordinate. With cols = 24, r = 1 and c = 2 this gives first + 27,
            // and the vertex below it is first + 52.
            const auto i = static_cast<std::uint16_t>(first + r * (cols + 1) + c);
            const auto below = static_cast<std::uint16_t>(i + cols + 1);
            quad(m, i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(below + 1), below);
        }
}

// NOTE: the builders below lay triangles without caring which way they wind; this pass turns
// each one to face along its vertex normals, which is the one rule the renderer relies on.
void orient_outward(MeshData& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A negative dot product means the face looks against its normals, and swapping two
        // corners turns it round. Triangles with no area, as at a sphere's poles, give zero and
        // stay as they are.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Unit vector in the xz plane: angle 0 gives +z and a quarter turn gives +x.
Vec3 radial(float angle) {
    return {std::sin(angle), 0, std::cos(angle)};
}

void box(MeshData& m) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // The top and bottom normals are parallel to kUp, where the cross product would be zero,
        // so they take the x axis instead.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(kUp, n);
        const Vec3 v = glm::cross(n, u);
        std::uint16_t idx[4];
        const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            const Vec3 p = n * 0.5f + u * (corners[k].x - 0.5f) + v * (corners[k].y - 0.5f);
            // Each face has its own four vertices to keep the edges sharp. Doubling a corner such
            // as (0.5, 0.5, 0.5) gives the swell (1, 1, 1), which the three faces meeting there
            // share, so they move out together and stay closed.
            idx[k] = add(m, p, n, corners[k], p * 2.0f);
        }
        quad(m, idx[0], idx[1], idx[2], idx[3]);
    }
}

// Latitude-longitude sphere of radius 0.5; `stretch` lifts the upper half by that much and lowers
// the lower half alike (a capsule), duplicating the equator ring.
void sphere(MeshData& m, float stretch, Grid g) {
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    const int half = g.rings / 2;
    int rows = 0;
    for (int r = 0; r <= g.rings; ++r) {
        // A capsule needs the equator twice, once lifted and once lowered; the strip stitched
        // between the two copies becomes its straight wall. With 12 rings that makes 14 rows, and
        // with a stretch of 0.5 the wall runs from y = -0.5 to 0.5.
        const int copies = (stretch > 0 && r == half) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float theta = kPi * static_cast<float>(r) / g.rings;
            const float lift = (r < half || (r == half && copy == 0)) ? stretch : -stretch;
            for (int s = 0; s <= g.segments; ++s) {
                const float phi = 2 * kPi * static_cast<float>(s) / g.segments;
                const Vec3 n = radial(phi) * std::sin(theta) + Vec3(0, std::cos(theta), 0);
                const Vec3 p = n * 0.5f + Vec3(0, lift, 0);
                const float height = 1.0f + 2 * stretch;
                add(m, p, n, {static_cast<float>(s) / g.segments, (p.y + height / 2) / height}, n);
            }
            ++rows;
        }
    }
    stitch(m, first, rows - 1, g.segments);
}

// Side of a surface of revolution between two rings, plus flat caps where asked.
struct Ring {
    float y;
    float radius;
};

void cap(MeshData& m, float y, float radius, float facing, Grid g) {
    const Vec3 n(0, facing, 0);
    const std::uint16_t centre = add(m, {0, y, 0}, n, {0.5f, 0.5f}, n);
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    for (int s = 0; s <= g.segments; ++s) {
        const float phi = 2 * kPi * static_cast<float>(s) / g.segments;
        const Vec3 d = radial(phi);
        // The rim swells outwards as well as along the cap's normal, just as the matching ring in
        // side() does, so no gap opens between them.
        add(m, d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}, d + n);
    }
    for (int s = 0; s < g.segments; ++s)
        m.indices.insert(m.indices.end(), {centre, static_cast<std::uint16_t>(first + s),
                                           static_cast<std::uint16_t>(first + s + 1)});
}

void side(MeshData& m, Ring bottom, Ring top, Grid g) {
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    // Tilts the normals to suit the taper: the cone gives (0.5 - 0) / 1 = 0.5, the cylinder 0. The
    // rings must differ in height, or this divides by zero.
    const float slope = (bottom.radius - top.radius) / (top.y - bottom.y);
    for (const Ring& ring : {top, bottom}) {
        const float up = ring.y > 0 ? 1.0f : -1.0f;
        for (int s = 0; s <= g.segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / g.segments;
            const Vec3 d = radial(phi);
            const Vec3 n = glm::normalize(d + Vec3(0, slope, 0));
            // At a cone's tip the vertices share one point, so they swell straight up together;
            // moving each along its own radius would tear the tip open.
            const Vec3 swell = ring.radius > 0 ? d + Vec3(0, up, 0) : Vec3(0, up, 0);
            add(m, d * ring.radius + Vec3(0, ring.y, 0), n,
                {static_cast<float>(s) / g.segments, (ring.y - bottom.y) / (top.y - bottom.y)}, swell);
        }
    }
    stitch(m, first, 1, g.segments);
}

void torus(MeshData& m, Grid g) {
    // The sum, 0.5, is the outer radius, and twice `minor` is the tube's diameter.
    const float major = 0.35f, minor = 0.15f;
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    for (int r = 0; r <= g.rings; ++r) {
        const float a = 2 * kPi * static_cast<float>(r) / g.rings;
        for (int s = 0; s <= g.segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / g.segments;
            const Vec3 d = radial(phi);
            const Vec3 n = d * std::cos(a) + Vec3(0, std::sin(a), 0);
            add(m, d * major + n * minor, n,
                {static_cast<float>(s) / g.segments, static_cast<float>(r) / g.rings}, n);
        }
    }
    stitch(m, first, g.rings, g.segments);
}

void flat(MeshData& m, Vec3 n, Vec3 u, Vec3 v) {
    std::uint16_t idx[4];
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
        idx[k] = add(m, u * (corners[k].x - 0.5f) + v * (corners[k].y - 0.5f), n, corners[k], n);
    quad(m, idx[0], idx[1], idx[2], idx[3]);
}
} // namespace

MeshData build_primitive(Primitive p, MeshDetail detail) {
    const Grid g = grid_for(detail);
    MeshData m;
    switch (p) {
    case Primitive::Box:
        box(m);
        break;
    case Primitive::Sphere:
        sphere(m, 0, g);
        break;
    case Primitive::Capsule:
        sphere(m, 0.5f, g);
        break;
    case Primitive::Cylinder:
        side(m, {-1, 0.5f}, {1, 0.5f}, g);
        cap(m, 1, 0.5f, 1, g);
        cap(m, -1, 0.5f, -1, g);
        break;
    case Primitive::Quad:
        flat(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
        break;
    case Primitive::Plane:
        flat(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
        break;
    case Primitive::Cone:
        side(m, {-0.5f, 0.5f}, {0.5f, 0}, g);
        cap(m, -0.5f, 0.5f, -1, g);
        break;
    case Primitive::Torus:
        torus(m, g);
        break;
    }
    // Comes last because it needs each triangle's final corners and normals.
    orient_outward(m);
    return m;
}

} // namespace jr
