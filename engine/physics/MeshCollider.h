#pragma once
// A triangle-mesh collider for static course geometry. Under a rigid body it still collides
// with boxes, spheres and capsules but carries no mass, and two meshes never touch each other.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

/// Collides with the triangles of a mesh, both faces.
class MeshCollider : public Collider {
public:
    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<MeshCollider>& t);

    /// Uses the given mesh (shared, not copied) instead of the designer's vertex lists.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    /// The mesh in use (built from m_vertices and m_triangles when none was set).
    std::shared_ptr<const CollisionMesh> Mesh() const;

protected:
    void DescribeShape(detail::ShapeDesc& shape) const override;

    std::vector<Vector3> m_vertices;  ///< local positions
    std::vector<int> m_triangles;     ///< three vertex indices per triangle

private:
    mutable std::shared_ptr<const CollisionMesh> m_mesh;
    mutable size_t m_builtVertexCount = 0;
    mutable size_t m_builtIndexCount = 0;
    bool m_meshFromCode = false;
};

}  // namespace engine
