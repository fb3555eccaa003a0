#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Texture coordinates of a point of the rectangle: the texture's top row is at the rect's top.
Vector2 UvAt(const Rect& rect, const Rect& uvRect, Vector2 p) {
    const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uvRect.x + u * uvRect.width, uvRect.y + (1 - v) * uvRect.height};
}

void Quad(std::vector<FillVertex>& out, const Rect& rect, const Rect& uvRect, const Rect& part) {
    const Vector2 p[4] = {{part.XMin(), part.YMin()},
                          {part.XMax(), part.YMin()},
                          {part.XMax(), part.YMax()},
                          {part.XMin(), part.YMax()}};
    // Clockwise on screen, the engine's front-face winding.
    for (int i : {0, 3, 2, 0, 2, 1})
        out.push_back({p[i], UvAt(rect, uvRect, p[i])});
}

// The point where the ray from the centre at `angle` (radians, in the unit square's space)
// leaves the square [-1, 1]².
Vector2 SquareEdge(float angle) {
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    return dir / std::max(std::abs(dir.x), std::abs(dir.y));
}

void Radial(std::vector<FillVertex>& out, const Rect& rect, const Rect& uvRect, FillOrigin origin,
            float amount, bool clockwise) {
    // Origins bottom, right, top, left; clockwise on screen is decreasing angle (y is up).
    static constexpr float START[] = {-0.5f * Mathf::PI, 0.0f, 0.5f * Mathf::PI, Mathf::PI};
    const float start = START[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    // The outline: start, every square corner strictly inside the sweep, end.
    std::vector<float> angles{start};
    const float quarter = 0.5f * Mathf::PI;
    const float step = clockwise ? -quarter : quarter;
    // First corner after the start in the sweep direction (corners sit at odd multiples of 45°).
    float corner =
        (std::floor((start - quarter * 0.5f) / quarter) + (clockwise ? 0.0f : 1.0f)) * quarter +
        quarter * 0.5f;
    if (std::abs(corner - start) < 1e-6f)
        corner += step;
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step)
        angles.push_back(corner);
    angles.push_back(start + sweep);

    const Vector2 center = rect.Center();
    const Vector2 half = rect.Size() * 0.5f;
    auto toRect = [&](Vector2 unit) { return center + unit * half; };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = toRect(SquareEdge(angles[i]));
        const Vector2 b = toRect(SquareEdge(angles[i + 1]));
        // Clockwise on screen whichever way the sweep turns.
        const Vector2 second = clockwise ? a : b, third = clockwise ? b : a;
        for (Vector2 p : {center, second, third})
            out.push_back({p, UvAt(rect, uvRect, p)});
    }
}

}  // namespace

std::vector<FillVertex> FillGeometry::Build(const Rect& rect, FillMethod method, FillOrigin origin,
                                            float amount, bool clockwise, const Rect& uvRect) {
    std::vector<FillVertex> out;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0)
        return out;
    switch (method) {
        case FillMethod::HORIZONTAL: {
            const float w = rect.width * amount;
            const float x = origin == 1 ? rect.XMax() - w : rect.x;
            Quad(out, rect, uvRect, Rect(x, rect.y, w, rect.height));
            break;
        }
        case FillMethod::VERTICAL: {
            const float h = rect.height * amount;
            const float y = origin == 1 ? rect.YMax() - h : rect.y;
            Quad(out, rect, uvRect, Rect(rect.x, y, rect.width, h));
            break;
        }
        case FillMethod::RADIAL_360:
            if (amount >= 1)
                Quad(out, rect, uvRect, rect);
            else
                Radial(out, rect, uvRect, origin, amount, clockwise);
            break;
    }
    return out;
}

float FillGeometry::Area(const std::vector<FillVertex>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position,
                      c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine
