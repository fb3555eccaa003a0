/*
 * Connects collider components to PhysicsSystem: the lifecycle hooks report to it, and setters
 * push changed fields through Refresh(). An m_physicsId of 0 means the collider is not registered,
 * and the code here tests it before using the physics entry.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

Collider::~Collider() {
    if (m_physicsId != 0)
        PhysicsSystem::Get().ForgetCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    ENGINE_FIELD(t, m_isTrigger);
    ENGINE_FIELD(t, m_center);
}

void Collider::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    Refresh();
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return m_physicsId != 0 ? PhysicsSystem::Get().OwnerOf(*this) : nullptr;
}

// On false, min and max are not written when the collider is unregistered or inactive.
bool Collider::WorldBounds(Vector3& min, Vector3& max) const {
    if (m_physicsId == 0 || !IsActiveAndEnabled())
        return false;
    return PhysicsSystem::Get().World().ColliderBounds(m_physicsId, min, max);
}

// While unregistered, a setter just stores its field, so fields can be set before the collider is
// enabled.
void Collider::Refresh() {
    if (m_physicsId != 0)
        PhysicsSystem::Get().RefreshCollider(*this);
}

void Collider::OnEnable() {
    PhysicsSystem::Get().OnColliderEnabled(*this);
}
void Collider::OnDisable() {
    PhysicsSystem::Get().OnColliderDisabled(*this);
}
void Collider::OnDestroy() {
    PhysicsSystem::Get().OnColliderDestroyed(*this);
}

}  // namespace engine
