#pragma once
// A 2D affine map (scale, rotation, translation), the placement of a UI element's local frame
// in screen pixels. Kept 2D because canvases are flat; rotation about the screen normal only.
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

/// p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// The identity map.
    static constexpr Affine2D Identity() { return {}; }
    /// Translation by t.
    static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Translation, then counter-clockwise rotation (degrees) and scale about the new origin.
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale) {
        const float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }
    /// The map applying `local` first, then this one.
    Affine2D operator*(const Affine2D& local) const {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    /// Image of a point.
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Determinant; zero when the map flattens everything (a scale of 0).
    float Determinant() const { return a * d - b * c; }
    /// The inverse map; the identity for a flat map (callers test Determinant first).
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::abs(det) < 1e-12f)
            return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// How much the map enlarges lengths on average (for choosing glyph raster sizes).
    float AverageScale() const { return std::sqrt(std::abs(Determinant())); }
};

}  // namespace engine
