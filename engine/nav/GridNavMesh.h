#pragma once
// A navigation mesh made of square cells instead of merged polygons: the walkable triangles are
// voxelised into columns of solid spans, the top of every span with room for the agent above it
// becomes a cell, cells step to their eight neighbours when the height between them is
// climbable, and the cells nearer a border than the agent radius are taken away. Paths are A*
// over the cells, pulled straight wherever the line between two corners stays on the mesh.
//
// It bakes with no library, so it serves where Recast is not built (the browser build), and it
// is tested like any other engine part.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

/// A baked grid of walkable cells with its path finder. Main thread only.
class GridNavMesh {
public:
    /// Bakes the cells. Returns nullptr (and logs why, naming `context`) when the settings are
    /// invalid, the soup is empty or malformed, the grid would be too large, or nothing is
    /// walkable once the agent radius is taken off.
    static std::unique_ptr<GridNavMesh> Bake(const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings,
                                             std::string_view context = {});

    /// The mesh point nearest `point` within the box of half size `extents` around it, on a
    /// cell whose area is in `areaMask`. Fills `cell` and `onMesh`; false when there is none.
    bool FindNearest(const Vector3& point, const Vector3& extents, int areaMask, int& cell,
                     Vector3& onMesh) const;

    /// Corners of the shortest path from cell `from` (at point `start`) to cell `to` (at
    /// `end`) over cells in `areaMask`. When `to` cannot be reached the path ends at the point
    /// nearest `end` of the reachable cell closest to it, and `partial` is set. False only
    /// when either cell is not one of this mesh's.
    bool FindPath(int from, const Vector3& start, int to, const Vector3& end, int areaMask,
                  std::vector<Vector3>& corners, bool& partial) const;

    /// Number of walkable cells.
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    /// Bounds of the walkable surface.
    Vector3 BoundsMin() const { return m_surfaceMin; }
    Vector3 BoundsMax() const { return m_surfaceMax; }
    /// The cell's centre on the surface.
    Vector3 CellCenter(int cell) const;
    /// The cell's navigation area.
    uint8_t CellArea(int cell) const { return m_cells[static_cast<size_t>(cell)].area; }

    /// Appends the outline of the mesh (cell edges with no neighbour), lifted a little.
    void AppendDebugLines(std::vector<NavDebugLine>& out, const Color& borderColor) const;

private:
    struct Cell {
        int x = 0, z = 0;  ///< column
        float y = 0;       ///< surface height
        uint8_t area = 0;
        int link[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  ///< neighbour cell per direction
    };
    GridNavMesh() = default;
    void RebuildColumns();
    void LinkDiagonals();
    /// Drops the cells whose flag is false; links to them are cut.
    void Keep(const std::vector<bool>& keep);
    bool InMask(int cell, int areaMask) const;
    bool LineOfSight(int from, const Vector3& a, int to, const Vector3& b, int areaMask) const;
    Vector3 ClosestPointInCell(int cell, const Vector3& p) const;

    std::vector<Cell> m_cells;
    std::vector<int> m_columnStart;  ///< first cell of column x + z * width (size width*depth+1)
    int m_width = 0, m_depth = 0;
    float m_cellSize = 1;
    float m_lift = 0;           ///< how far debug lines float above the surface
    Vector3 m_origin{0, 0, 0};  ///< corner of column (0, 0)
    Vector3 m_surfaceMin{0, 0, 0}, m_surfaceMax{0, 0, 0};
};

}  // namespace engine
