#pragma once
// The procedural meshes a renderer can name, all centred on the origin of their object:
//
//   "box"       1 × 1 × 1
//   "sphere"    diameter 1
//   "capsule"   diameter 1, height 2 along y (two half spheres on a cylinder of height 1)
//   "cylinder"  diameter 1, height 2 along y
//   "quad"      1 × 1 in the xy plane, its face towards −z (seen by a camera looking along +z)
//   "plane"     1 × 1 in the xz plane, its face up
//   "cone"      base diameter 1 at y = −0.5, tip at y = +0.5
//   "torus"     outer diameter 1, tube diameter 0.3, round the y axis
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/field_traits.h"

namespace jr {

/// One of the built-in meshes.
enum class Primitive : std::uint8_t { Box, Sphere, Capsule, Cylinder, Quad, Plane, Cone, Torus };

/// Number of built-in meshes (Primitive values run from 0 to this − 1).
inline constexpr int kPrimitiveCount = 8;

/// The content name of a mesh ("box", "sphere"...).
std::string_view primitive_name(Primitive p);
/// The mesh named `name`, if there is one.
std::optional<Primitive> primitive_from_name(std::string_view name);

template <> struct FieldTraits<Primitive> {
    static void copy(Primitive& d, const Primitive& s, const CloneMap&) { d = s; }
    static Result<void> load(Primitive& d, const nlohmann::json& j, const RefResolver&);
    static nlohmann::json dump(const Primitive& v) { return std::string(primitive_name(v)); }
};

} // namespace jr
