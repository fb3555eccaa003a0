#pragma once
// One baked navigation mesh: the walkable surface of a level, shrunk by the agent radius, as
// convex polygons that the path finder walks across. Baked once per level load from the level's
// walkable triangles; queried by the AI about once a second per racer.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

/// A baked navigation mesh with its path finder. Not copyable; main thread only.
class NavMeshData {
public:
    /// Bakes a mesh from triangles. Returns nullptr (and logs why, naming `context`) when the
    /// settings are invalid, the soup is empty or malformed, or nothing is walkable.
    static std::unique_ptr<NavMeshData> Bake(const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings,
                                             std::string_view context = {});
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Fills `path` with the corners of the shortest path from start to end over the areas in
    /// `areaMask` (bit i = area i; -1 = all). The first corner is the start point placed on the
    /// mesh. When either point is farther from the mesh than the query extents, the path is
    /// left empty and invalid. Returns true when some path (complete or partial) was found.
    bool CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                       NavMeshPath& path) const;
    /// Finds the closest mesh point within the query extents of `point`; false when none.
    bool SamplePosition(const Vector3& point, int areaMask, Vector3& onMesh) const;

    /// Half size of the box searched around each end of a query, world units.
    const Vector3& QueryExtents() const { return m_queryExtents; }
    /// Replaces the query half extents (every component must be positive).
    void SetQueryExtents(const Vector3& halfExtents);

    /// Number of convex polygons in the mesh.
    int PolygonCount() const;
    /// Bounds of the baked surface, world units.
    Vector3 BoundsMin() const { return m_boundsMin; }
    Vector3 BoundsMax() const { return m_boundsMax; }
    /// The settings the mesh was baked with.
    const NavMeshBuildSettings& Settings() const { return m_settings; }

    /// Appends the polygon outlines, lifted a little off the surface: edges on the mesh border
    /// in `borderColor`, edges between polygons in `innerColor`.
    void AppendDebugLines(std::vector<NavDebugLine>& out, const Color& innerColor,
                          const Color& borderColor) const;

private:
    struct Detail;  // Detour objects, kept out of this header
    NavMeshData();
    std::unique_ptr<Detail> m_detail;
    NavMeshBuildSettings m_settings;
    Vector3 m_queryExtents{1, 1, 1};
    Vector3 m_boundsMin{0, 0, 0};
    Vector3 m_boundsMax{0, 0, 0};
};

}  // namespace engine
