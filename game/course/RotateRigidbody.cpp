/*
 * Keeps a physics body spinning at a set rate about one world axis. Start takes the opening angles
 * and the Rigidbody; Update then requests the missing spin and integrates a nominal angle beside
 * it, which GetCycleValue reports for X and Z, while Y is read from the transform.
 */
#include "game/course/RotateRigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RotateRigidbody);
ENGINE_ENUM_NAMES(RotateRigidbody::Axis, "X", "Y", "Z");

void RotateRigidbody::Reflect(TypeBuilder<RotateRigidbody>& t) {
    ENGINE_FIELD(t, m_rotationAxis);
    ENGINE_FIELD(t, m_speed);
    ENGINE_FIELD(t, m_printYRotValue);
}

float RotateRigidbody::WrapDegrees(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    // Whole turns first, so that a long-running angle does not loop for ages.
    angle = std::fmod(angle, 360.0f);
    while (angle < 0.0f)
        angle += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in float; this brings
    // it to 0 and keeps the upper bound open.
    while (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

float RotateRigidbody::GetCycleValue() {
    switch (m_rotationAxis) {
        case Axis::Z:
            return WrapDegrees(m_eulerAngles.z);
        case Axis::Y:
            return WrapDegrees(GetTransform()->EulerAngles().y);
        case Axis::X:
            return WrapDegrees(m_eulerAngles.x);
    }
    return 0.0f;
}

void RotateRigidbody::Start() {
    m_eulerAngles = GetTransform()->EulerAngles();
    m_rigidbody = GetGameObject()->GetComponent<Rigidbody>();
    // It spins about its pivot, not about the middle of its colliders.
    if (Rigidbody* rb = m_rigidbody.Get())
        rb->SetCenterOfMass(Vector3(0.0f));
    else
        Log::Error("RotateRigidbody needs a Rigidbody on its object", Name());
}

void RotateRigidbody::Update() {
    const float dt = Time::DeltaTime();
    Vector3 omega(0.0f);
    const int axis = int(m_rotationAxis);
    if (axis >= 0 && axis <= 2)
        omega[axis] = m_speed * Mathf::Deg2Rad;
    // Only the difference is requested: a body slowed to 60 of 90 degrees per second is asked for
    // the missing 30, and spin about the other axes is cancelled.
    if (Rigidbody* rb = m_rigidbody.Get())
        rb->AddTorque(omega - rb->AngularVelocity(), ForceMode::VelocityChange);
    m_eulerAngles += omega * dt * Mathf::Rad2Deg;
    if (m_printYRotValue)
        Log::Info("cycle value = " + std::to_string(GetCycleValue()), Name());
}
