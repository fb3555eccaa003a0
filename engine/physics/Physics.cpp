/*
 * Forwards static calls for ray casts, layer rules, gravity and debug drawing to the one physics
 * system and the world it owns. No state is kept here, and the system is created on first use if
 * it does not exist yet. Layer numbers are checked before they reach the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Fetched anew for each call because PhysicsSystem::Reset replaces the world, so a kept reference
// would dangle. Reset carries over only the debug drawing switch.
detail::PhysicsWorld& QueryWorld() {
    return PhysicsSystem::Get().World();
}
bool ValidLayer(int layer) {
    return layer >= 0 && layer < detail::LAYER_COUNT;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem& system = PhysicsSystem::Get();
    auto found = system.World().Raycast(origin, direction, maxDistance, layerMask,
                                        triggers == QueryTriggerInteraction::Collide);
    if (!found)
        return false;
    // The world reports a collider id; the system maps it back to the component, or to null if
    // that is gone, which counts as a miss.
    Collider* collider = system.FindCollider(found->collider);
    if (!collider)
        return false;
    // Filled only on success, so a miss leaves the caller's hit as it was.
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = collider;
    hit.rigidbody = system.OwnerOf(*collider);
    hit.transform = collider->GetTransform();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("layer collision set for layers " + std::to_string(a) + " and " +
                   std::to_string(b) + "; layers are 0 to 31");
        return;
    }
    QueryWorld().SetLayerCollision(a, b, collide);
}

bool Physics::LayersCollide(int a, int b) {
    // A bad layer gives false without a log entry, so GetIgnoreLayerCollision(-1, 3) returns true.
    if (!ValidLayer(a) || !ValidLayer(b))
        return false;
    return QueryWorld().LayersCollide(a, b);
}

void Physics::SetStaticPushesLevel(int staticLayer, int bodyLayer, bool level) {
    if (!ValidLayer(staticLayer) || !ValidLayer(bodyLayer)) {
        Log::Error("level pushes set for layers " + std::to_string(staticLayer) + " and " +
                   std::to_string(bodyLayer) + "; layers are 0 to 31");
        return;
    }
    QueryWorld().SetStaticPushesLevel(staticLayer, bodyLayer, level);
}

bool Physics::StaticPushesLevel(int staticLayer, int bodyLayer) {
    return ValidLayer(staticLayer) && ValidLayer(bodyLayer) &&
           QueryWorld().StaticPushesLevel(staticLayer, bodyLayer);
}

Vector3 Physics::Gravity() {
    return QueryWorld().Gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    QueryWorld().SetGravity(gravity);
}

void Physics::SyncTransforms() {
    // No step follows here, so the push also flushes the poses itself.
    PhysicsSystem::Get().SyncTransforms();
}

void Physics::SetDebugDraw(bool enabled) {
    QueryWorld().SetDebugDraw(enabled);
}
bool Physics::DebugDraw() {
    return QueryWorld().DebugDraw();
}
const std::vector<PhysicsDebugLine>& Physics::DebugLines() {
    // Refers to the system's own list, which is refilled after each late update and destroyed by
    // Reset; copy it to keep it.
    return PhysicsSystem::Get().DebugLines();
}

}  // namespace engine
