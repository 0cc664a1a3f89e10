#include "platform/physics/detail/shape_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace jr::physics_detail {
namespace {

Vec3 axis_vector(int axis) {
    Vec3 v(0);
    v[axis] = 1;
    return v;
}

// Ray against a ball at `c`; t of the entry point, origin outside the ball.
bool ray_ball(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    const Vec3 oc = o - c;
    // With d of unit length the hit solves t² + 2bt + k = 0. From (0,0,5) along -z at a unit ball
    // on the origin, b = -5, k = 24 and disc = 1, so t = 4.
    const float b = glm::dot(oc, d);
    const float k = glm::dot(oc, oc) - r * r;
    // Outside the ball and heading away from it.
    if (k > 0 && b > 0) return false;
    const float disc = b * b - k;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Slab test: the ray is inside the box while it is between both faces on all three axes, from the
// latest entry to the earliest exit. With h = 1 on each axis, from (0,3,0) along -y, it enters at
// t = 2 and would leave at 4, and the normal is +y.
bool ray_box(Vec3 o, Vec3 d, Vec3 h, float max_t, float& t, Vec3& n) {
    float t_enter = -std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // dividing would give infinities or NaN.
        if (d[i] == 0) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i];
        float b = (h[i] - o[i]) / d[i];
        // Travelling in the negative direction meets the +h face first.
        if (a > b) std::swap(a, b);
        if (a > t_enter) {
            t_enter = a;
            enter_axis = i;
        }
        t_exit = std::min(t_exit, b);
        if (t_enter > t_exit) return false;
    }
    // NOTE: an origin inside the box (entry behind it) is no hit, as with the other shapes.
    if (enter_axis < 0 || t_enter < 0 || t_enter > max_t) return false;
    t = t_enter;
    n = Vec3(0);
    n[enter_axis] = d[enter_axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Clamping along the axis finds the nearest point of a segment centred on the origin. half_segment
// must not be negative; at 0 the segment is a single point.
float segment_distance_sq(Vec3 p, float half_segment, int axis) {
    Vec3 q(0);
    q[axis] = std::clamp(p[axis], -half_segment, half_segment);
    const Vec3 e = p - q;
    return glm::dot(e, e);
}

bool ray_capsule(Vec3 o, Vec3 d, float r, float hs, int axis, float max_t, float& t, Vec3& n) {
    if (segment_distance_sq(o, hs, axis) < r * r) return false;
    float best = std::numeric_limits<float>::infinity();
    // The side: the infinite cylinder around the axis, kept where it lies between the end centres.
    Vec3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const float a = glm::dot(dp, dp);
    // A ray almost parallel to the axis can only enter through an end ball, and dividing by a
    // would blow up.
    if (a > 1e-12f) {
        const float b = glm::dot(op, dp);
        const float k = glm::dot(op, op) - r * r;
        const float disc = b * b - a * k;
        if (disc >= 0) {
            const float ts = (-b - std::sqrt(disc)) / a;
            const float y = o[axis] + ts * d[axis];
            // An entry beyond the end centres is on the part of the cylinder the capsule does not
            // have; the end balls decide there.
            if (ts >= 0 && y >= -hs && y <= hs) best = ts;
        }
    }
    const Vec3 ax = axis_vector(axis) * hs;
    float tc = 0;
    // The end balls reach into the cylinder, but a ray from outside meets the true surface first,
    // so the smallest t is right.
    if (ray_ball(o, d, ax, r, tc)) best = std::min(best, tc);
    if (ray_ball(o, d, -ax, r, tc)) best = std::min(best, tc);
    // Written as a negation so that NaN fails too; with a finite max_t, so does the infinity left
    // when nothing was hit.
    if (!(best <= max_t)) return false;
    t = best;
    const Vec3 p = o + d * t;
    Vec3 q(0);
    q[axis] = std::clamp(p[axis], -hs, hs);
    const Vec3 e = p - q;
    const float len = glm::length(e);
    // A zero radius puts the hit on the segment itself, which has no outward direction, so the
    // normal faces back along the ray.
    n = len > 0 ? e / len : -d;
    return true;
}

} // namespace

ShapeDims dims_of(const Collider& c, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    ShapeDims d;
    d.kind = c.shape_kind();
    switch (c.shape_kind()) {
    case ShapeKind::Box:
        d.half_extents = static_cast<const BoxCollider&>(c).size() * s * 0.5f;
        break;
    case ShapeKind::Sphere:
        d.radius = static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
        break;
    case ShapeKind::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        d.axis = cap.direction();
        const int u = (d.axis + 1) % 3, v = (d.axis + 2) % 3;
        d.radius = cap.radius() * std::max(s[u], s[v]);
        d.half_segment = std::max(0.0f, cap.height() * s[d.axis] * 0.5f - d.radius);
        break;
    }
    }
    return d;
}

bool ray_shape(const ShapeDims& s, const Pose& pose, Vec3 origin, Vec3 dir, float max_t, float& t,
               Vec3& normal) {
    const Vec3 o = pose.apply_inverse(origin);
    const Vec3 d = glm::conjugate(pose.rotation) * dir;
    Vec3 n(0);
    bool hit = false;
    switch (s.kind) {
    case ShapeKind::Box:
        hit = ray_box(o, d, s.half_extents, max_t, t, n);
        break;
    case ShapeKind::Sphere:
        hit = glm::dot(o, o) >= s.radius * s.radius && ray_ball(o, d, Vec3(0), s.radius, t) && t <= max_t;
        if (hit) n = glm::normalize(o + d * t);
        break;
    case ShapeKind::Capsule:
        hit = ray_capsule(o, d, s.radius, s.half_segment, s.axis, max_t, t, n);
        break;
    }
    if (hit) normal = pose.rotation * n;
    return hit;
}

bool ball_touches_shape(const ShapeDims& s, const Pose& pose, Vec3 center, float radius) {
    const Vec3 c = pose.apply_inverse(center);
    switch (s.kind) {
    case ShapeKind::Box: {
        // The offset from the nearest point of the box is zero for a centre inside it, so
        // containment counts as touching.
        const Vec3 e = c - glm::clamp(c, -s.half_extents, s.half_extents);
        return glm::dot(e, e) <= radius * radius;
    }
    case ShapeKind::Sphere: {
        const float r = s.radius + radius;
        return glm::dot(c, c) <= r * r;
    }
    case ShapeKind::Capsule: {
        const float r = s.radius + radius;
        return segment_distance_sq(c, s.half_segment, s.axis) <= r * r;
    }
    }
    return false;
}

} // namespace jr::physics_detail
