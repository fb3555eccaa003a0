#pragma once
// Static entry points of the physics: ray casts, the layer collision matrix, gravity and the
// debug drawing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsDebugLine.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query sees triggers.
enum class QueryTriggerInteraction { Ignore, Collide };

/// The nearest hit of a ray cast. Pointers are valid until the world changes (keep Refs).
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's rigid body, nullptr when static
    Transform* transform = nullptr;  ///< the collider's transform
};

/// The physics world's static API.
class Physics {
public:
    /// Unlimited ray length.
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    /// Every layer except "Ignore Raycast" (layer 2).
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

    /// Casts a ray and fills hit with the nearest collider it meets on the layers of layerMask.
    /// Colliders the ray starts inside are not hit; triggers only with
    /// QueryTriggerInteraction::Collide.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// The same without the hit details.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    /// Sets whether colliders on layers a and b touch (both orders; triggers included).
    static void SetLayerCollision(int a, int b, bool collide);
    /// Stops (or restores) collisions between layers a and b.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        SetLayerCollision(a, b, !ignore);
    }
    /// True when colliders on layers a and b touch.
    static bool LayersCollide(int a, int b);
    /// Sets whether static colliders on `staticLayer` push body colliders on `bodyLayer` only
    /// level (not at start): such a push loses its vertical part, and one pointing almost
    /// straight up or down is dropped. Pushes from moving bodies stay as they are.
    static void SetStaticPushesLevel(int staticLayer, int bodyLayer, bool level = true);
    /// True when static colliders on `staticLayer` push body colliders on `bodyLayer` only level.
    static bool StaticPushesLevel(int staticLayer, int bodyLayer);
    /// True when collisions between layers a and b are off.
    static bool GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

    /// World gravity (units / s²), (0, −9.81, 0) at start.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    /// Pushes transforms written since the last step into the world now (ray casts normally see
    /// the world as the last step left it).
    static void SyncTransforms();

    /// Switches the debug drawing of colliders and ray casts.
    static void SetDebugDraw(bool enabled);
    static bool DebugDraw();
    /// The debug lines of the last frame (collider outlines and the rays cast during it).
    static const std::vector<PhysicsDebugLine>& DebugLines();
};

}  // namespace engine
