/*
 * Supplies a triangle mesh to the physics and to navigation bakes, either one set from code or one
 * built on demand from the designer's lists. Mesh() does the choosing, building and caching, and
 * DescribeShape() goes through it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/PhysicsTypes.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    ENGINE_FIELD(t, m_vertices);
    ENGINE_FIELD(t, m_triangles);
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    // Stays set from here on, even for a null mesh: Mesh() then returns null and the designer's
    // lists are not used.
    m_meshFromCode = true;
    Refresh();
}

std::shared_ptr<const CollisionMesh> MeshCollider::Mesh() const {
    if (m_meshFromCode)
        return m_mesh;
    // The designer's lists are turned into a mesh once, and again only when they change size.
    if (m_mesh && m_builtVertexCount == m_vertices.size() &&
        m_builtIndexCount == m_triangles.size())
        return m_mesh;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = m_vertices;
    // Integer division rounds down to whole triangles: 7 indices give 6.
    const size_t whole = m_triangles.size() / 3 * 3;
    if (whole != m_triangles.size())
        Log::Error("MeshCollider m_triangles holds " + std::to_string(m_triangles.size()) +
                       " indices, not a multiple of 3; the last ones are ignored",
                   GetGameObject()->Name());
    for (size_t i = 0; i < whole; i += 3) {
        // One bad index drops its whole triangle, keeping the remaining indices in groups of
        // three. Negatives are ruled out before the unsigned comparison.
        bool valid = true;
        for (size_t k = 0; k < 3; ++k)
            valid =
                valid && m_triangles[i + k] >= 0 && size_t(m_triangles[i + k]) < m_vertices.size();
        if (!valid) {
            Log::Error("MeshCollider m_triangles: triangle " + std::to_string(i / 3) +
                           " names a vertex beyond the " + std::to_string(m_vertices.size()) +
                           " vertices; it is left out",
                       GetGameObject()->Name());
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
            mesh->indices.push_back(uint32_t(m_triangles[i + k]));
    }
    m_mesh = std::move(mesh);
    // The sizes of the source lists are recorded, not those of the result, so dropped triangles
    // cause no rebuild and no repeated errors on each call.
    m_builtVertexCount = m_vertices.size();
    m_builtIndexCount = m_triangles.size();
    return m_mesh;
}

void MeshCollider::DescribeShape(detail::ShapeDesc& shape) const {
    shape.kind = detail::ShapeKind::Mesh;
    shape.mesh = Mesh();
}

}  // namespace engine
