/*
 * Swings a transform about one axis by rewriting its whole rotation each frame. Start stores the
 * resting angles and turns the phase into radians; Update advances the angle and adds its sine to
 * those stored angles, so nothing accumulates.
 */
#include "game/course/Swing.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Swing);
ENGINE_ENUM_NAMES(Swing::Axis, "X", "Y", "Z");

void Swing::Reflect(TypeBuilder<Swing>& t) {
    ENGINE_FIELD(t, m_oscillationAxis);
    ENGINE_FIELD(t, m_magnitude);
    ENGINE_FIELD(t, m_frequency);
    ENGINE_FIELD(t, m_phase);
}

void Swing::Start() {
    m_startEulerAngles = GetTransform()->EulerAngles();
    m_angle = m_phase * Mathf::Deg2Rad;
}

void Swing::Update() {
    // At 0.25 cycles per second and no phase, the swing first peaks after one second.
    m_angle += m_frequency * 2.0f * Mathf::PI * Time::DeltaTime();
    Vector3 e = m_startEulerAngles;
    const int axis = int(m_oscillationAxis);
    if (axis >= 0 && axis <= 2)
        e[axis] += std::sin(m_angle) * m_magnitude;
    GetTransform()->SetRotation(Quat::Euler(e));
}
