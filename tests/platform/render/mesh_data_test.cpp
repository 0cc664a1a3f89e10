#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/render/mesh_data.h"

namespace {

using jr::Primitive;
using jr::Vec3;

struct Case {
    Primitive mesh;
    Vec3 half_extent;
    jr::MeshDetail detail = jr::MeshDetail::Full;
};

class PrimitiveMesh : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitiveMesh, HasItsDocumentedSizeAndFacesOutward) {
    const jr::MeshData m = jr::build_primitive(GetParam().mesh, GetParam().detail);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const jr::MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Swelling moves every vertex outward.
        EXPECT_GT(glm::dot(v.swell, v.normal), 0.4f);
    }
    EXPECT_LT(glm::length(hi - GetParam().half_extent), 1e-4f);
    EXPECT_LT(glm::length(lo + GetParam().half_extent), 1e-4f);

    // The renderer's one rule: cross(b − a, c − a) points out of the surface.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue; // the slivers at poles and tips
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

TEST_P(PrimitiveMesh, SwellingOpensNoGaps) {
    // Vertices that share a position (seams, edges, rims) must move together.
    const jr::MeshData m = jr::build_primitive(GetParam().mesh, GetParam().detail);
    std::map<std::tuple<int, int, int>, Vec3> swell_at;
    for (const jr::MeshVertex& v : m.vertices) {
        const Vec3 k = glm::round(v.position * 1e4f);
        const auto key = std::make_tuple(int(k.x), int(k.y), int(k.z));
        auto [it, fresh] = swell_at.emplace(key, v.swell);
        if (!fresh) {
            EXPECT_LT(glm::length(it->second - v.swell), 1e-4f) << "at " << k.x << " " << k.y << " " << k.z;
        }
    }
}

// The coarse meshes drawn for what is small on screen keep the same size and rules.
std::vector<Case> cases() {
    const std::vector<Case> shapes{
        {Primitive::Box, {0.5f, 0.5f, 0.5f}},  {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
        {Primitive::Capsule, {0.5f, 1, 0.5f}}, {Primitive::Cylinder, {0.5f, 1, 0.5f}},
        {Primitive::Quad, {0.5f, 0.5f, 0}},    {Primitive::Plane, {0.5f, 0, 0.5f}},
        {Primitive::Cone, {0.5f, 0.5f, 0.5f}}, {Primitive::Torus, {0.5f, 0.15f, 0.5f}}};
    std::vector<Case> all = shapes;
    for (Case c : shapes) {
        c.detail = jr::MeshDetail::Low;
        all.push_back(c);
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMesh, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(jr::primitive_name(info.param.mesh)) +
           (info.param.detail == jr::MeshDetail::Low ? "_coarse" : "");
});

} // namespace
