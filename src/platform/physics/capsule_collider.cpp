/*
 * Stores the capsule's dimensions as magnitudes and its axis as 0 to 2, calling shape_changed
 * after each write so that a collider already in a world is updated there.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>

#include "platform/scene/log.h"

namespace jr {

void CapsuleCollider::set_radius(float radius) {
    radius_ = std::fabs(radius);
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = std::fabs(height);
    shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
    if (axis < 0 || axis > 2) {
        warn("CapsuleCollider: direction " + num(axis) + " is not 0, 1 or 2 (x, y, z); using 1");
        axis = 1;
    }
    direction_ = axis;
    shape_changed();
}

} // namespace jr
