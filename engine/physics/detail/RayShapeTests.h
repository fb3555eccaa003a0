#pragma once
// Exact ray tests against the primitive shapes, in the shape's own frame (origin at its centre).
// Bullet's own ray test against convex shapes iterates to about a hundredth of a unit; the feet
// and the body height stand on these hits, so they are solved in closed form instead.
#include <optional>

#include "engine/math/Math.h"

namespace engine::detail {

/// Where a ray meets a shape: distance along the unit direction and the outward surface normal.
struct LocalRayHit {
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

/// Ray against a box of the given half extents. A ray that starts inside misses.
std::optional<LocalRayHit> RayBox(const Vector3& origin, const Vector3& dir,
                                  const Vector3& halfExtents, float maxDistance);
/// Ray against a sphere. A ray that starts inside misses.
std::optional<LocalRayHit> RaySphere(const Vector3& origin, const Vector3& dir, float radius,
                                     float maxDistance);
/// Ray against a capsule whose cap centres lie at ±halfSegment on `axis`. Starting inside misses.
std::optional<LocalRayHit> RayCapsule(const Vector3& origin, const Vector3& dir, float radius,
                                      float halfSegment, int axis, float maxDistance);

}  // namespace engine::detail
