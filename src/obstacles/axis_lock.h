#pragma once
// The lock that box_Grav and box_Sph switch to at their first contact: the box keeps to the plane
// across the track (x and y) and only rolls about z.
#include "platform/physics/body.h"

inline constexpr jr::Body::Constraints kBoxAxisLock =
    jr::Body::kFreezePositionZ | jr::Body::kFreezeRotationX | jr::Body::kFreezeRotationY;
