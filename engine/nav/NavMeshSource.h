#pragma once
// Something that contributes triangles to a navigation bake: the scene's walkable colliders, or
// geometry handed over directly (test beds, generated terrain).
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

/// A provider of bake geometry. Called on the main thread at every bake.
class NavMeshSource {
public:
    virtual ~NavMeshSource() = default;
    /// Appends this source's world-space triangles to `out`.
    virtual void CollectGeometry(NavMeshGeometry& out) = 0;
};

}  // namespace engine
