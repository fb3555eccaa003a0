/*
 * Table-driven checks of rays cast against a box, a sphere and a capsule centred on the origin.
 * Each test lists rays with their expected outcome and hands the optional hit to a shared checker,
 * which compares presence first, then distance and normal. A ray that starts inside a shape is
 * expected to miss.
 */
#include <gtest/gtest.h>

#include "engine/physics/detail/RayShapeTests.h"

using namespace engine;
using namespace engine::detail;

namespace {

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 dir;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

void Check(const RayCase& c, const std::optional<LocalRayHit>& hit) {
    SCOPED_TRACE(c.name);
    // A failure here leaves this function but not the caller's loop, so later cases still run.
    // Rows that expect a miss can leave distance and normal at zero.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit)
        return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-5f);
}

}  // namespace

TEST(RayShapeTests, Box) {
    // The top face is at y = 2, so a ray from y = 10 travels 8 and a limit of 7.9 falls short. The
    // diagonal reaches both faces at 2 / 0.7071 = 2.828, and x wins the tie.
    const Vector3 half(1, 2, 3);
    const RayCase cases[] = {
        {"down onto the top face", {0.5f, 10, 0}, {0, -1, 0}, 100, true, 8, {0, 1, 0}},
        {"along -x onto the +x face", {5, 0, 1}, {-1, 0, 0}, 100, true, 4, {1, 0, 0}},
        {"too short", {0, 10, 0}, {0, -1, 0}, 7.9f, false, 0, {}},
        {"passes beside", {1.01f, 10, 0}, {0, -1, 0}, 100, false, 0, {}},
        {"starts inside", {0, 0, 0}, {0, -1, 0}, 100, false, 0, {}},
        {"points away", {0, 10, 0}, {0, 1, 0}, 100, false, 0, {}},
        {"diagonal onto an edge region",
         {3, 4, 0},
         {-0.70710678f, -0.70710678f, 0},
         100,
         true,
         2.8284271f,
         {1, 0, 0}},
    };
    for (const RayCase& c : cases)
        Check(c, RayBox(c.origin, c.dir, half, c.maxDistance));
}

TEST(RayShapeTests, Sphere) {
    const RayCase cases[] = {
        {"straight on", {0, 0, -5}, {0, 0, 1}, 100, true, 3, {0, 0, -1}},
        {"grazing miss", {2.01f, 0, -5}, {0, 0, 1}, 100, false, 0, {}},
        {"starts inside", {0, 0.5f, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"behind the origin", {0, 0, 5}, {0, 0, 1}, 100, false, 0, {}},
    };
    for (const RayCase& c : cases)
        Check(c, RaySphere(c.origin, c.dir, 2.0f, c.maxDistance));
}

TEST(RayShapeTests, Capsule) {
    // Radius 1, cap centres at y = ±2 (total height 6).
    const RayCase cases[] = {
        {"side of the cylinder", {5, 1, 0}, {-1, 0, 0}, 100, true, 4, {1, 0, 0}},
        {"top cap from above", {0, 10, 0}, {0, -1, 0}, 100, true, 7, {0, 1, 0}},
        {"cap off-axis", {0.6f, 10, 0}, {0, -1, 0}, 100, true, 10 - (2 + 0.8f), {0.6f, 0.8f, 0}},
        {"past the cap", {5, 3.5f, 0}, {-1, 0, 0}, 100, false, 0, {}},
        {"starts inside", {0, 2.5f, 0}, {1, 0, 0}, 100, false, 0, {}},
    };
    // At x = 0.6 the cap surface is at y = 2 + sqrt(1 - 0.36) = 2.8.
    for (const RayCase& c : cases)
        Check(c, RayCapsule(c.origin, c.dir, 1.0f, 2.0f, 1, c.maxDistance));
    // The axis can lie along x.
    auto hit = RayCapsule({0, 0, 10}, {0, 0, -1}, 1.0f, 2.0f, 0, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);
}
