/*
 * Reports a joint's lifecycle to PhysicsSystem, which does the holding, and stores the limits and
 * the connected body. A non-zero m_physicsId marks a joint that has an entry there.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FixedJoint);

FixedJoint::~FixedJoint() {
    if (m_physicsId != 0)
        PhysicsSystem::Get().ForgetJoint(*this);
}

void FixedJoint::Reflect(TypeBuilder<FixedJoint>& t) {
    ENGINE_FIELD(t, m_connectedBody);
    ENGINE_FIELD(t, m_breakForce);
    ENGINE_FIELD(t, m_breakTorque);
}

// This and the two setters below only store the value; unlike the collider setters, they make no
// call to the physics system.
void FixedJoint::SetConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
}
void FixedJoint::SetBreakForce(float force) {
    m_breakForce = force;
}
void FixedJoint::SetBreakTorque(float torque) {
    m_breakTorque = torque;
}

// Having an entry is not enough; the physics system must also confirm the hold.
bool FixedJoint::IsHolding() const {
    return m_physicsId != 0 && PhysicsSystem::Get().IsHolding(*this);
}

void FixedJoint::OnEnable() {
    PhysicsSystem::Get().OnJointEnabled(*this);
}
void FixedJoint::OnDisable() {
    PhysicsSystem::Get().OnJointDisabled(*this);
}
void FixedJoint::OnDestroy() {
    PhysicsSystem::Get().ForgetJoint(*this);
}

}  // namespace engine
