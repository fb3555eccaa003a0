#pragma once
// Triangle soup a MeshCollider is built from: shared, immutable once handed over.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// Vertices and triangle indices (three per triangle) in the collider's local, unscaled space.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;

    /// Number of whole triangles.
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
