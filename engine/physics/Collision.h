#pragma once
// What a collision enter or exit hook is told about the contact. The pointers are valid for the
// duration of the hook only: keep a Ref to anything needed later.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact.
struct ContactPoint {
    Vector3 point{0.0f};      ///< world position
    Vector3 normal{0.0f};     ///< world direction from the other collider towards this one
    float separation = 0.0f;  ///< negative while the surfaces interpenetrate
};

/// A contact between one of the receiver's colliders and another collider.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other collider's rigid body, or nullptr when static
    Collider* thisCollider = nullptr;  ///< the receiver's own collider in this contact
    std::vector<ContactPoint> contacts;  ///< on enter: the contact points; empty on exit
    Vector3 relativeVelocity{
        0.0f};  ///< velocity of this side's body minus the other's, before the step
};

}  // namespace engine
