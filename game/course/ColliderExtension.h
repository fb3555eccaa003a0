#pragma once
// Random points in colliders and bounds, for scattering effects and spawns.
#include "engine/math/Math.h"

namespace engine {
class SphereCollider;
struct Bounds;
}  // namespace engine

/// Static helpers on colliders.
class ColliderExtension {
public:
    /// A uniformly random point inside the sphere collider (its radius scaled by its
    /// transform's local x scale), in world space.
    static engine::Vector3 RandomPointInSphere(const engine::SphereCollider& col);
    /// A point drawn uniformly on each axis between the bounds' minimum and maximum.
    static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
};
