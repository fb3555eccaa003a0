#pragma once
// An axis-aligned rectangle, y up (the UI's pixel space has its origin at the bottom left).
#include "engine/math/Math.h"

namespace engine {

/// Rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// The empty rectangle at the origin; or one from its corner and size.
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    /// The rectangle between two corners (any order).
    static Rect MinMax(Vector2 a, Vector2 b);

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The point at normalised coordinates (0,0 lower left; 1,1 upper right).
    Vector2 PointAt(Vector2 normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }
    /// True when the point is inside or on the edge.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
    bool operator==(const Rect&) const = default;
};

inline Rect Rect::MinMax(Vector2 a, Vector2 b) {
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
