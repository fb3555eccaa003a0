/*
 * Draws random points for spheres and boxes from the engine's shared random source.
 */
#include "game/course/ColliderExtension.h"

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

using namespace engine;

Vector3 ColliderExtension::RandomPointInSphere(const SphereCollider& col) {
    const Transform* t = col.GetTransform();
    // The unit-sphere point is stretched to the scaled radius: radius 2 at x scale 3 reaches up to
    // 6 units from the transform's position.
    return t->Position() + Random::InsideUnitSphere() * (col.Radius() * t->LocalScale().x);
}

Vector3 ColliderExtension::RandomPointInBounds(const Bounds& bounds) {
    return Vector3(Random::Range(bounds.min.x, bounds.max.x),
                   Random::Range(bounds.min.y, bounds.max.y),
                   Random::Range(bounds.min.z, bounds.max.z));
}
