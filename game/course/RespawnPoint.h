#pragma once
// A respawn marker laid along the course. Its world position and orientation are the pose a
// racer comes back in; while a racer walks inside its catchment radius it becomes that racer's
// last respawn point.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// A respawn marker with its catchment zone.
class RespawnPoint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RespawnPoint>& t);

    /// Catchment radius, world units.
    float Radius() const { return m_radius; }
    /// Catchment radius squared (the zone test compares squared distances).
    float RadiusSq() const { return m_radius * m_radius; }

    /// Catchment radius in world units, set per point by the level designer.
    float m_radius = 50.0f;
};
