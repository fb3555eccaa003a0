/*
 * Drives a rigidbody along a sine path by correcting its velocity rather than setting its
 * position. Start records the centre and looks up the body; Update advances the phase, computes
 * the clamped target and applies the velocity change. GetCycleValue exposes the same phase, which
 * goes on advancing even without a body.
 */
#include "game/course/OscillateRigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(OscillateRigidbody);
ENGINE_ENUM_NAMES(OscillateRigidbody::Axis, "X", "Y", "Z");

void OscillateRigidbody::Reflect(TypeBuilder<OscillateRigidbody>& t) {
    ENGINE_FIELD(t, m_oscillationAxis);
    ENGINE_FIELD(t, m_magnitude);
    ENGINE_FIELD(t, m_frequency);
    ENGINE_FIELD(t, m_phase);
    ENGINE_FIELD(t, m_clampMin);
    ENGINE_FIELD(t, m_clampMax);
    ENGINE_FIELD(t, m_printCycleValue);
}

float OscillateRigidbody::Offset(float angle, float magnitude, float clampMin, float clampMax) {
    // With magnitude 40 and clampMax 30, the offset stays at 30 while sin(angle) is above 0.75.
    // std::clamp requires clampMin to be no greater than clampMax.
    return std::clamp(std::sin(angle) * magnitude, clampMin, clampMax);
}

float OscillateRigidbody::GetCycleValue() {
    return std::fmod(m_angle, 2.0f * Mathf::PI);
}

void OscillateRigidbody::Start() {
    m_startPosition = GetTransform()->Position();
    m_angle = m_phase * Mathf::Deg2Rad;
    m_rigidbody = GetGameObject()->GetComponent<Rigidbody>();
    if (!m_rigidbody)
        Log::Error("OscillateRigidbody needs a Rigidbody on its object", Name());
}

void OscillateRigidbody::Update() {
    const float dt = Time::DeltaTime();
    m_angle += m_frequency * 2.0f * Mathf::PI * dt;
    const float offset = Offset(m_angle, m_magnitude, m_clampMin, m_clampMax);
    Vector3 target = m_startPosition;
    const int axis = int(m_oscillationAxis);
    if (axis >= 0 && axis <= 2)
        target[axis] += offset;
    if (Rigidbody* rb = m_rigidbody.Get(); rb && dt > 0.0f) {
        // A body 0.2 units from its target with dt 0.02 needs a velocity of 10, so if it already
        // moves at 4 the change is 6. The dt check avoids dividing by zero.
        const Vector3 change = (target - GetTransform()->Position()) / dt - rb->Velocity();
        rb->AddForce(change, ForceMode::VelocityChange);
    }
    if (m_printCycleValue)
        Log::Info("cycle value = " + std::to_string(GetCycleValue()), Name());
}
