#pragma once
// The triangle soup a navigation mesh is baked from: world-space triangles, each either walkable
// (in one of the navigation areas) or a blocker that only takes space away. Winding does not
// matter; a triangle is walkable when it faces up or down within the agent's slope limit.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct NavMeshBuildSettings;

/// World-space triangles with a navigation area per triangle.
struct NavMeshGeometry {
    /// Number of navigation areas; an area mask has one bit per area (bit i = area i).
    static constexpr int AREA_COUNT = 16;
    /// Area of the ordinary walkable ground.
    static constexpr uint8_t WALKABLE = 0;
    /// Area of triangles that block agents but are never walked on (walls, props).
    static constexpr uint8_t NOT_WALKABLE = 0xff;

    std::vector<Vector3> vertices;  ///< world positions
    std::vector<int> indices;       ///< three per triangle, into vertices
    std::vector<uint8_t> areas;     ///< one per triangle: 0..AREA_COUNT-1 or NOT_WALKABLE

    /// Number of triangles.
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Appends one triangle in the given area.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, uint8_t area = WALKABLE);
    /// Appends a flat quad (two triangles) through four corners in order around its edge.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 uint8_t area = WALKABLE);
    /// Appends the 12 triangles of a box given by its world transform and half size.
    void AddBox(const Matrix4& localToWorld, const Vector3& halfSize, uint8_t area = WALKABLE);
    /// Appends a sphere (a 12 x 6 faceted ball) of `radius` around `center`, both in the local
    /// space of `localToWorld`.
    void AddSphere(const Matrix4& localToWorld, const Vector3& center, float radius,
                   uint8_t area = WALKABLE);
    /// Appends a capsule of total length `height` (caps included) along local axis `direction`
    /// (0 x, 1 y, 2 z), in the local space of `localToWorld`.
    void AddCapsule(const Matrix4& localToWorld, const Vector3& center, float radius, float height,
                    int direction, uint8_t area = WALKABLE);
    /// Appends an indexed triangle mesh given in the local space of `localToWorld`.
    void AddMesh(const Matrix4& localToWorld, const std::vector<Vector3>& meshVertices,
                 const std::vector<uint32_t>& meshIndices, uint8_t area = WALKABLE);
    /// Appends another soup, keeping its areas.
    void Append(const NavMeshGeometry& other);
    /// Forgets every triangle.
    void Clear();
    /// Whether a soup can be baked with `settings`: valid settings, indices in range, one area per
    /// triangle, finite vertices; says what is wrong (or that there is nothing to walk on) under
    /// `context` when not.
    static bool Check(const NavMeshGeometry& g, const NavMeshBuildSettings& settings,
                      std::string_view context);
};

}  // namespace engine
