#pragma once
// Vectors, rotations and colours in the game's conventions: +x right, +y up, +z forward;
// Euler angles in degrees applied z, then x, then y (q = qy * qx * qz), read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace jr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Colour r, g, b, a.
using Color = glm::vec4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

/// Rotation from Euler degrees (z first, then x, then y).
Quat from_euler(Vec3 degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 to_euler(Quat q);
/// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
/// Normalised lerp along the shorter way; t is clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t);
/// Angle in degrees (0 to 180) between two directions.
float angle_between(Vec3 a, Vec3 b);
/// Linear interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);

} // namespace jr
