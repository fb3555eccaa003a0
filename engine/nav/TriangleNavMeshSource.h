#pragma once
// A bake source holding a fixed triangle soup.
#include "engine/nav/NavMeshSource.h"

namespace engine {

/// Bake source over triangles given up front.
class TriangleNavMeshSource : public NavMeshSource {
public:
    /// Source of exactly these triangles.
    explicit TriangleNavMeshSource(NavMeshGeometry geometry) : m_geometry(std::move(geometry)) {}
    /// Appends the held triangles.
    void CollectGeometry(NavMeshGeometry& out) override { out.Append(m_geometry); }
    /// The held triangles, for editing before the next bake.
    NavMeshGeometry& Geometry() { return m_geometry; }

private:
    NavMeshGeometry m_geometry;
};

}  // namespace engine
