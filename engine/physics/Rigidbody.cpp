/*
 * Forwards the component's calls to the physics world under m_physicsId. While that id is 0 the
 * body is not registered: setters just store their field, readers fall back to the transform or to
 * zero, and forces and velocities are dropped. While it is registered, a changed setting is stored
 * first and then passed on through Refresh, whereas velocities and forces go straight to the world
 * and are not kept here. The enable, disable and destroy hooks report to the physics system.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

namespace {
detail::PhysicsWorld& World() {
    return PhysicsSystem::Get().World();
}
}  // namespace

Rigidbody::~Rigidbody() {
    // With id 0 there is nothing to forget, so the system is not asked for at all.
    if (m_physicsId != 0)
        PhysicsSystem::Get().ForgetBody(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    ENGINE_FIELD(t, m_mass);
    ENGINE_FIELD(t, m_drag);
    ENGINE_FIELD(t, m_angularDrag);
    ENGINE_FIELD(t, m_useGravity);
    ENGINE_FIELD(t, m_isKinematic);
    ENGINE_FIELD(t, m_freezeRotationX);
    ENGINE_FIELD(t, m_freezeRotationY);
    ENGINE_FIELD(t, m_freezeRotationZ);
    ENGINE_FIELD(t, m_automaticCenterOfMass);
    ENGINE_FIELD(t, m_centerOfMass);
}

void Rigidbody::Refresh() {
    if (m_physicsId != 0)
        PhysicsSystem::Get().RefreshBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails every comparison, so mass <= 0 alone would let it through; isfinite stops it and
    // infinity. A refused value leaves both the field and the world as they were.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Warning("Rigidbody mass must be above zero (got " + std::to_string(mass) + "); kept " +
                         std::to_string(m_mass),
                     GetGameObject()->Name());
        return;
    }
    m_mass = mass;
    Refresh();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    Refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    Refresh();
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    Refresh();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    Refresh();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    m_freezeRotationX = x;
    m_freezeRotationY = y;
    m_freezeRotationZ = z;
    Refresh();
}

Vector3 Rigidbody::CenterOfMass() const {
    if (m_physicsId != 0)
        return World().CenterOfMass(m_physicsId);
    // Without a world body no centroid has been worked out, so an automatic centre reads as the
    // origin.
    return m_automaticCenterOfMass ? Vector3(0.0f) : m_centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    // Clearing the flag is what makes the value count, so (0, 0, 0) is a real choice of pivot and
    // not "unset".
    m_automaticCenterOfMass = false;
    m_centerOfMass = local;
    Refresh();
}

void Rigidbody::ResetCenterOfMass() {
    m_automaticCenterOfMass = true;
    Refresh();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (m_physicsId != 0)
        return World().WorldCenterOfMass(m_physicsId);
    // With an automatic centre this is the transform's own position, because CenterOfMass then
    // takes its zero fallback.
    return GetTransform()->TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::Velocity() const {
    return m_physicsId != 0 ? World().Velocity(m_physicsId) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Nothing is remembered for later: a velocity given before the body is registered is lost.
    if (m_physicsId != 0)
        World().SetVelocity(m_physicsId, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    return m_physicsId != 0 ? World().AngularVelocity(m_physicsId) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (m_physicsId != 0)
        World().SetAngularVelocity(m_physicsId, velocity);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return m_physicsId != 0 ? World().PointVelocity(m_physicsId, worldPoint) : Vector3(0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_physicsId != 0)
        World().AddForce(m_physicsId, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_physicsId != 0)
        World().AddTorque(m_physicsId, torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    if (m_physicsId != 0)
        World().AddForceAtPosition(m_physicsId, force, worldPoint, mode);
}

Vector3 Rigidbody::Position() const {
    // This can differ from the transform between steps, since a transform written by code reaches
    // the world only with the next sync.
    return m_physicsId != 0 ? World().BodyPose(m_physicsId).position : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return m_physicsId != 0 ? World().BodyPose(m_physicsId).rotation : GetTransform()->Rotation();
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Get().OnBodyEnabled(*this);
}
void Rigidbody::OnDisable() {
    PhysicsSystem::Get().OnBodyDisabled(*this);
}
void Rigidbody::OnDestroy() {
    PhysicsSystem::Get().OnBodyDestroyed(*this);
}

}  // namespace engine
