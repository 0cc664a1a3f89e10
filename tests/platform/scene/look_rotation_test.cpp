#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/math.h"

namespace {

bool finite(jr::Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Straight up or down is parallel to the up hint: the rotation must still be a proper one that
// looks that way, not NaN.
TEST(LookRotation, LooksAlongAnyDirectionIncludingAlongTheUpHint) {
    const jr::Vec3 dirs[] = {{0, 1, 0}, {0, -1, 0}, {0, 3, 0}, {0, 1, 1e-7f},
                             {1, 0, 0}, {0, 0, -1}, {1, 2, 3}};
    for (const jr::Vec3& d : dirs) {
        const jr::Quat q = jr::look_rotation(d, jr::kUp);
        ASSERT_TRUE(finite(q)) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(glm::length(q), 1, 1e-5f);
        const jr::Vec3 f = q * jr::kForward;
        EXPECT_LT(glm::length(f - glm::normalize(d)), 1e-4f) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(LookRotation, NoDirectionGivesNoTurn) {
    const jr::Quat q = jr::look_rotation({0, 0, 0}, jr::kUp);
    EXPECT_TRUE(finite(q));
    EXPECT_LT(glm::length(q * jr::kForward - jr::kForward), 1e-6f);
}

} // namespace
