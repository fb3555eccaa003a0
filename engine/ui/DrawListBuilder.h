#pragma once
// Appends UI geometry to a DrawList2D: triangles are mapped from an element's own 2D space
// through a plane map (screen pixels for canvases, a camera-facing world plane for 3D text) and
// merged into the last command while the texture stays the same, so a canvas costs few draws.
#include <memory>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// Map of a 2D point (x, y) to origin + x·xAxis + y·yAxis.
struct PlaneMap {
    Vector3 origin{0, 0, 0};
    Vector3 xAxis{1, 0, 0};
    Vector3 yAxis{0, 1, 0};

    /// The screen-space map of a 2D affine map (z = 0).
    static PlaneMap FromAffine(const Affine2D& m) {
        return {{m.tx, m.ty, 0}, {m.a, m.b, 0}, {m.c, m.d, 0}};
    }
    /// Image of a point.
    Vector3 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
};

/// Writer of triangles into one draw list.
class DrawListBuilder {
public:
    /// Writes into `list`, which must outlive the builder.
    explicit DrawListBuilder(DrawList2D& list) : m_list(list) {}

    /// Triangles (three vertices each) in one colour; texture may be null (plain colour).
    void AddTriangles(const std::shared_ptr<const Image2D>& texture,
                      const std::vector<FillVertex>& triangles, const Color& color,
                      const PlaneMap& map);
    /// A rectangle showing the uvRect part (x, y top-left, width, height) of the texture.
    void AddRect(const std::shared_ptr<const Image2D>& texture, const Rect& rect,
                 const Rect& uvRect, const Color& color, const PlaneMap& map);
    /// The glyphs of a laid-out text, their colours' alpha multiplied by `alpha`.
    void AddText(const TextLayoutResult& text, float alpha, const PlaneMap& map);
    /// Number of triangles written so far.
    size_t TriangleCount() const;

private:
    DrawCommand2D& CommandFor(const std::shared_ptr<const Image2D>& texture);

    DrawList2D& m_list;
};

}  // namespace engine
