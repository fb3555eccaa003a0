/*
 * Calculates steering from the arguments alone and keeps nothing between calls; the caller stores
 * the corner index and passes it back in.
 */
#include "game/ai/AISteering.h"

#include <algorithm>
#include <cassert>

using namespace engine;

namespace {
float HorizontalDistanceSq(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
}  // namespace

int AISteering::NextCorner(std::span<const Vector3> corners, int current, const Vector3& position) {
    assert(!corners.empty() && "a path to walk needs corners");
    int last = int(corners.size()) - 1;
    int k = Mathf::Clamp(current, 0, last);
    constexpr float reachedSq = CORNER_REACHED_DISTANCE * CORNER_REACHED_DISTANCE;
    // One call can pass several corners. Squared distances avoid a root: the limit of 10 units
    // becomes 100.
    while (k < last && HorizontalDistanceSq(corners[size_t(k)], position) < reachedSq)
        ++k;
    return k;
}

Vector3 AISteering::DirectionTowards(const Vector3& position, const Vector3& point) {
    Vector3 d = point - position;
    d.y = 0.0f;
    Vector3 n = Vec::Normalized(d);
    return {n.z, n.x, 0.0f};
}

bool AISteering::InGoRange(std::span<const float> minima, std::span<const float> maxima, float v) {
    size_t count = std::min(minima.size(), maxima.size());
    for (size_t i = 0; i < count; ++i) {
        float lo = minima[i], hi = maxima[i];
        // A range from 0.8 to 0.2 accepts 0.9 and 0.1 but not 0.5; equal bounds accept nothing.
        bool go = lo > hi ? (v > lo || v < hi) : (lo < v && v < hi);
        if (go)
            return true;
    }
    return false;
}
