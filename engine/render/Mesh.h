#pragma once
// A triangle mesh on the CPU side: vertices with position, normal, uv and colour, and an index
// list. Front faces wind clockwise when seen from outside in the engine's left-handed world, so
// the plain cross product (b − a) × (c − a) of a front face points out of the surface.
// The renderer uploads a mesh once per version and keys its GPU copy by Id().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Math.h"

namespace engine {

/// The shapes every scene can use without a mesh file. A ball is a sphere of a quarter of the
/// sphere's triangles, for round things small on the screen and many at once (fruit, gems).
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Cone, Quad, Ball };

/// How many primitive shapes there are.
inline constexpr int PRIMITIVE_TYPE_COUNT = 8;

/// One vertex of a mesh.
struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
    Color color{1, 1, 1,
                1};  ///< multiplies the material colour (lets a low-poly model carry tints)
};

/// Axis-aligned box in a mesh's own space.
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    /// Centre of the box.
    Vector3 Center() const { return (min + max) * 0.5f; }
    /// Half the size along each axis.
    Vector3 Extents() const { return (max - min) * 0.5f; }
};

/// CPU triangle mesh shared by renderers (hold it by shared_ptr).
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh();

    /// Name for logs (the file it came from, or the primitive's name).
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The vertices; call MarkChanged after editing them.
    std::vector<MeshVertex>& Vertices() { return m_vertices; }
    const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
    /// Three indices per triangle; call MarkChanged after editing them.
    std::vector<uint32_t>& Indices() { return m_indices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

    /// Recomputes the bounds and bumps the version so the renderer re-uploads.
    void MarkChanged();
    /// Unique id of this mesh for the renderer's caches.
    uint64_t Id() const { return m_id; }
    /// Bumped by MarkChanged.
    uint64_t Version() const { return m_version; }
    /// Box around every vertex (valid after MarkChanged).
    const Bounds& GetBounds() const { return m_bounds; }
    /// Number of triangles.
    size_t TriangleCount() const { return m_indices.size() / 3; }

    /// Appends a vertex and returns its index.
    uint32_t AddVertex(const MeshVertex& v);
    /// Appends a front face a, b, c (clockwise seen from outside).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Replaces the normals by per-face ones, splitting shared vertices (the faceted look).
    void MakeFlatShaded();
    /// Sets every vertex normal to the area-weighted mean of its faces' normals.
    void RecalculateNormals();

    /// The shared instance of a primitive (built once; do not edit it).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    /// A coarser stand-in for mesh in the shadow map and wherever it is seen small (the round
    /// primitives: a quarter of their triangles), or null when the mesh has none.
    static std::shared_ptr<const Mesh> ShadowProxy(const Mesh& mesh);
    /// A new primitive mesh that the caller may edit.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    /// A mesh asset: a primitive's name ("Cube", "Sphere", ...), a mesh file (.obj or .json)
    /// under the assets folder (loaded once and shared), or the path of a mesh made at run time.
    /// A failure says why there is none.
    static Result<std::shared_ptr<const Mesh>> LoadAsset(const std::string& path);
    /// The path LoadAsset finds this mesh by. A mesh made in code gets a run-time path here so
    /// copies of objects that use it keep it (it lives as long as someone holds it).
    std::string AssetPath() const;

    /// Name of a primitive as scene files spell it ("Cube", "Sphere", ...).
    static const char* PrimitiveName(PrimitiveType type);
    /// Primitive named name (case-insensitive); false when there is none.
    static bool PrimitiveFromName(std::string_view name, PrimitiveType& out);

private:
    static std::shared_ptr<const Mesh> Read(const std::string& path, std::string& error);
    std::string m_name;
    mutable std::string m_assetPath;
    std::vector<MeshVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;
    uint64_t m_id;
    uint64_t m_version = 1;
};

}  // namespace engine
