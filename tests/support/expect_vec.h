#pragma once
// Test helper: a vector compared axis by axis, so a failure names the axis that is off.
#include <gtest/gtest.h>

#include "platform/scene/math.h"

namespace jr::test {

/// Expects `got` within `tol` of `want` on each axis.
inline void expect_vec(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

} // namespace jr::test
