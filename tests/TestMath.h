#pragma once
// Comparisons of vectors in tests.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

/// Expects a and b to agree component by component within eps.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
