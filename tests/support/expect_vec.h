#pragma once
// Test helper: a vector compared axis by axis, so a failure names the axis that is off.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/scene/math.h"

namespace jr::test {

/// Expects `got` within `tol` of `want` on each axis; `what` names the vector in a failure.
inline void expect_vec(Vec3 got, Vec3 want, float tol = 1e-5f, std::string_view what = {}) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

} // namespace jr::test
