#pragma once
// Finds the moments a swinging, sliding or spinning hazard sweeps past close by, for its whoosh.
// Every moving body of the course (a box collider on the "MovingObstacle" or "Deadly" layer, a
// crusher's jaws aside: they slam instead) is watched at the point of its box nearest the
// listener, so a spinning arm is heard where its tip passes, not at its hub. A pass is the
// nearest approach of the box, closer than a radius, while the body's material at that point
// moves faster than a speed; each body whooshes at most once per cool-down.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider;
}

/// Watches the course's moving bodies for close passes.
class HazardWhooshes {
public:
    /// Passes nearer than this (world units) are heard.
    float m_radius = 60.0f;
    /// Only points moving at least this fast (world units per second) whoosh.
    float m_minSpeed = 45.0f;
    /// Seconds before the same body whooshes again.
    float m_coolDown = 0.7f;

    /// Called with the passing point and its speed.
    using OnPass = std::function<void(const engine::Vector3& position, float speed)>;
    /// Advances by dt seconds with the listener at `listener` (the player's racer).
    void Update(const engine::Vector3& listener, float dt, const OnPass& onPass);
    /// Forgets the watched bodies (a new level).
    void Clear() { m_movers.clear(); }
    /// Bodies watched now.
    int Count() const { return int(m_movers.size()); }

private:
    struct Mover {
        engine::Ref<engine::BoxCollider> box;
        engine::Matrix4 lastMatrix{1.0f};  ///< the box's placement a frame ago
        float lastDistance = -1.0f;        ///< negative until measured
        bool closing = false;
        float coolDown = 0.0f;
    };
    void Refresh();

    std::vector<Mover> m_movers;
    float m_refreshTimer = 0.0f;
};
