/*
 * Adds a sine offset to the world position captured in Start and writes the result back on each
 * Update. Working from the fixed start position, not the last one, keeps errors from building up.
 */
#include "game/course/Oscillate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Oscillate);
ENGINE_ENUM_NAMES(Oscillate::Axis, "X", "Y", "Z");

void Oscillate::Reflect(TypeBuilder<Oscillate>& t) {
    ENGINE_FIELD(t, m_oscillationAxis);
    ENGINE_FIELD(t, m_magnitude);
    ENGINE_FIELD(t, m_frequency);
    ENGINE_FIELD(t, m_phase);
}

void Oscillate::Start() {
    m_startPosition = GetTransform()->Position();
    m_angle = m_phase * Mathf::Deg2Rad;
}

void Oscillate::Update() {
    // At 0.25 cycles per second the angle grows by π/2 each second, so from phase 0 the offset
    // peaks at m_magnitude after 1 s.
    m_angle += m_frequency * 2.0f * Mathf::PI * Time::DeltaTime();
    const int axis = int(m_oscillationAxis);
    if (axis < 0 || axis > 2)
        return;
    Vector3 p = m_startPosition;
    p[axis] += std::sin(m_angle) * m_magnitude;
    GetTransform()->SetPosition(p);
}
