#pragma once
// Camera-facing geometry for lines and particles, built on the CPU for each camera: a line is a
// ribbon whose flat side turns towards the camera at every point, a particle a quad in the view
// plane. Triangles come out as Vertex2D lists the sprite shader draws (uv.x runs along a line;
// a particle's uv spans 0..1 so the shader can round it off).
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

/// Builds ribbons and sprite quads.
class BillboardBuilder {
public:
    /// Appends the ribbon of line as seen from cameraPosition; fewer than two points add nothing.
    static void AppendLine(const RenderLine& line, const Vector3& cameraPosition,
                           std::vector<Vertex2D>& out);
    /// Appends one quad per particle, spanned by the camera's right and up directions.
    static void AppendParticles(const RenderParticleBatch& batch, const Vector3& cameraRight,
                                const Vector3& cameraUp, std::vector<Vertex2D>& out);
};

}  // namespace engine
