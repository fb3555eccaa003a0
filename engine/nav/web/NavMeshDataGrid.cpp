// NavMeshData for builds without Recast (the browser build): the same interface over the
// engine's grid navigation mesh.
#include <cassert>
#include <cmath>

#include "engine/nav/GridNavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

// Bake() is what fills the grid; the other methods use it without a null check, so an instance
// must come from Bake().
struct NavMeshData::Detail {
    std::unique_ptr<GridNavMesh> grid;
};

NavMeshData::NavMeshData() : m_detail(std::make_unique<Detail>()) {}
// Defined here because destroying Detail needs its full definition.
NavMeshData::~NavMeshData() = default;

// Returns nullptr when the grid bake yields nothing. The bounds are read before the grid is moved
// into the result, as the local pointer is empty afterwards.
std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavMeshGeometry& geometry,
                                               const NavMeshBuildSettings& settings,
                                               std::string_view context) {
    std::unique_ptr<GridNavMesh> grid = GridNavMesh::Bake(geometry, settings, context);
    if (!grid)
        return nullptr;
    std::unique_ptr<NavMeshData> result(new NavMeshData());
    result->m_boundsMin = grid->BoundsMin();
    result->m_boundsMax = grid->BoundsMax();
    result->m_detail->grid = std::move(grid);
    result->m_settings = settings;
    // An end counts as on the mesh when it lies within about two agent radii sideways (the mesh
    // border keeps one radius from walls) and one agent height up or down.
    const float side = 2.0f * settings.agentRadius + 2.0f * settings.cellSize;
    const float up = std::max(settings.agentHeight, 2.0f * settings.agentMaxClimb);
    result->m_queryExtents = Vector3(side, up, side);
    return result;
}

// Replaces the reach computed by Bake() for both SamplePosition() and the two ends of
// CalculatePath(). The values are half sizes and must be above zero on each axis.
void NavMeshData::SetQueryExtents(const Vector3& halfExtents) {
    assert(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0 &&
           "navigation query extents must be positive");
    m_queryExtents = halfExtents;
}

int NavMeshData::PolygonCount() const {
    return m_detail->grid->CellCount();
}

bool NavMeshData::SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh) const {
    // FindNearest() also reports the cell, which this query has no use for.
    int cell = -1;
    return m_detail->grid->FindNearest(point, m_queryExtents, areaMask, cell, onMesh);
}

// Both ends are first moved onto the mesh, and if either has no cell within the query extents the
// search is not run. True also covers a partial path, so callers that need to reach the end must
// check path.status.
bool NavMeshData::CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                                NavMeshPath& path) const {
    path.ClearCorners();
    const GridNavMesh& grid = *m_detail->grid;
    int from = -1, to = -1;
    Vector3 startOnMesh, endOnMesh;
    if (!grid.FindNearest(start, m_queryExtents, areaMask, from, startOnMesh) ||
        !grid.FindNearest(end, m_queryExtents, areaMask, to, endOnMesh))
        return false;
    bool partial = false;
    if (!grid.FindPath(from, startOnMesh, to, endOnMesh, areaMask, path.corners, partial) ||
        path.corners.empty()) {
        // A failed search may have left corners behind; clearing them keeps a false result paired
        // with an empty path.
        path.corners.clear();
        return false;
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// The inner colour is unused here; only border lines are drawn.
void NavMeshData::AppendDebugLines(std::vector<NavDebugLine>& out, const Color& /*innerColor*/,
                                   const Color& borderColor) const {
    m_detail->grid->AppendDebugLines(out, borderColor);
}

}  // namespace engine
