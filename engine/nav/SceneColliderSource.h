#pragma once
// The bake geometry of the loaded levels: every solid, static (or kinematic) collider on the
// walkable layers is walked on, and those on the obstacle layers block without being walked
// on. Triggers, colliders of moving (non-kinematic) bodies and switched-off objects take no part.
// Shapes are sized exactly as the physics sizes them, so the mesh matches what racers stand on.
#include <cstdint>

#include "engine/nav/NavMeshSource.h"

namespace engine {

class Collider;

/// Bake source over the colliders of every loaded scene.
class SceneColliderSource : public NavMeshSource {
public:
    /// A source of the colliders on `walkableMask` layers (walked on) and `obstacleMask` layers
    /// (blocking only); a layer in both masks is walkable.
    SceneColliderSource(uint32_t walkableMask, uint32_t obstacleMask)
        : m_walkableMask(walkableMask), m_obstacleMask(obstacleMask) {}

    /// Appends the triangles of every qualifying collider.
    void CollectGeometry(NavMeshGeometry& out) override;
    /// Appends one collider's shape in world space with the given area.
    static void AddCollider(const Collider& collider, uint8_t area, NavMeshGeometry& out);

private:
    uint32_t m_walkableMask;
    uint32_t m_obstacleMask;
};

}  // namespace engine
