#pragma once
// Triangles of a filled image: the part of a rectangle that a fill amount uncovers, horizontally,
// vertically or as a radial sweep around the centre. Texture coordinates follow the positions,
// so the uncovered part of the sprite shows unstretched.
#include <cstdint>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

/// How a filled image grows with its fill amount.
enum class FillMethod : uint8_t { HORIZONTAL, VERTICAL, RADIAL_360 };

/// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial 360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

/// One corner of a fill triangle.
struct FillVertex {
    Vector2 position;  ///< in the rectangle's space
    Vector2 uv;        ///< sprite coordinates, (0,0) top-left
};

/// Builder of fill triangles.
class FillGeometry {
public:
    /// Triangles (three vertices each, clockwise with y up) covering `amount` (clamped to 0..1)
    /// of the rectangle.
    /// uvRect is the sprite's part of its texture as x, y (top-left), width, height.
    static std::vector<FillVertex> Build(const Rect& rect, FillMethod method, FillOrigin origin,
                                         float amount, bool clockwise,
                                         const Rect& uvRect = Rect(0, 0, 1, 1));
    /// Area of a triangle list (sum of absolute triangle areas).
    static float Area(const std::vector<FillVertex>& triangles);
};

}  // namespace engine

#include "engine/scene/TypeRegistry.h"
ENGINE_ENUM_NAMES(engine::FillMethod, "HORIZONTAL", "VERTICAL", "RADIAL_360");
