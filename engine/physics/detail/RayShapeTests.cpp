/*
 * Each test turns away an origin inside or on the shape, then works out where the ray first enters
 * and drops entries behind the origin or beyond maxDistance. The capsule test combines a side
 * cylinder solved here with two calls to the sphere test. Directions must be unit length, because
 * the sphere's quadratic leaves out the squared length of d.
 */
#include "engine/physics/detail/RayShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

std::optional<LocalRayHit> RayBox(const Vector3& o, const Vector3& d, const Vector3& h,
                                  float maxDistance) {
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z)
        return std::nullopt;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    // Clips the ray against one pair of faces per axis, keeping the latest entry and the earliest
    // exit. From (-5,0,0) along +x with half extents of 1, x gives entry 4 and exit 6, y and z are
    // skipped, and the hit is at 4 with normal -x.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by zero would put
        // infinities or NaN into the comparisons.
        if (d[i] == 0.0f) {
            if (std::abs(o[i]) > h[i])
                return std::nullopt;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar)
            return std::nullopt;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance)
        return std::nullopt;
    LocalRayHit hit;
    hit.distance = tNear;
    hit.normal[nearAxis] = d[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return hit;
}

std::optional<LocalRayHit> RaySphere(const Vector3& o, const Vector3& d, float r,
                                     float maxDistance) {
    const float c = glm::dot(o, o) - r * r;
    if (c <= 0.0f)
        return std::nullopt;
    const float b = glm::dot(o, d);
    if (b >= 0.0f)
        return std::nullopt;  // pointing away from an outside start
    const float disc = b * b - c;
    if (disc < 0.0f)
        return std::nullopt;
    // The smaller root is the entry point. From (0,0,-5) along +z with r = 1: c = 24, b = -5, disc
    // = 1, so t = 4.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance)
        return std::nullopt;
    return LocalRayHit{t, (o + d * t) / r};
}

std::optional<LocalRayHit> RayCapsule(const Vector3& o, const Vector3& d, float r, float hs,
                                      int axis, float maxDistance) {
    // Inside when the origin is within r of the core segment.
    Vector3 nearest(0.0f);
    nearest[axis] = std::clamp(o[axis], -hs, hs);
    if (glm::dot(o - nearest, o - nearest) <= r * r)
        return std::nullopt;

    // The capsule is the union of its side cylinder and two cap spheres; a ray from outside enters
    // the union where it enters the first of them.
    std::optional<LocalRayHit> best;
    auto consider = [&](const std::optional<LocalRayHit>& hit) {
        if (hit && (!best || hit->distance < best->distance))
            best = hit;
    };
    // Dropping the axis component reduces the side to a circle in 2D. The shortened direction is
    // no longer unit length, so the quadratic keeps its a term.
    Vector3 oa = o, da = d;
    oa[axis] = 0.0f;
    da[axis] = 0.0f;
    const float a = glm::dot(da, da);
    // A ray almost parallel to the axis would divide by nearly zero here; it can only enter
    // through a cap, which the spheres below handle.
    if (a > 1e-12f) {
        const float b = glm::dot(oa, da);
        const float c = glm::dot(oa, oa) - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + d[axis] * t;
            if (t >= 0.0f && t <= maxDistance && std::abs(along) <= hs) {
                consider(LocalRayHit{t, (oa + da * t) / r});
            }
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Vector3 centre(0.0f);
        centre[axis] = side * hs;
        consider(RaySphere(o - centre, d, r, maxDistance));
    }
    return best;
}

}  // namespace engine::detail
