/*
 * Plays a fading sine wobble on the local scale. Start records the resting scale, DoWobble sets
 * the strength and the time left, and Update counts that time down and writes the scale until it
 * runs out.
 */
#include "game/course/Wobbler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Wobbler);

namespace {
/// A designer array's entry, 0 past its end.
float At(const std::vector<float>& a, size_t i) {
    return i < a.size() ? a[i] : 0.0f;
}
}  // namespace

void Wobbler::Reflect(TypeBuilder<Wobbler>& t) {
    ENGINE_FIELD(t, m_duration);
    ENGINE_FIELD(t, m_phase);
    ENGINE_FIELD(t, m_frequency);
    ENGINE_FIELD(t, m_volume);
    t.Method("DoWobble", &Wobbler::DoWobble);
}

float Wobbler::SinWave(float time, float phase, float frequency, float volume) {
    return std::sin(time * frequency * 2.0f * Mathf::PI + phase) * volume;
}

void Wobbler::DoWobble(float magnitude) {
    m_magnitude = magnitude;
    // A duration of 0 leaves no time to run, so Update returns without touching the scale.
    m_timeLeft = m_duration;
}

void Wobbler::Start() {
    m_startScale = GetTransform()->LocalScale();
}

void Wobbler::Update() {
    if (m_timeLeft <= 0.0f)
        return;
    m_timeLeft -= Time::DeltaTime();
    if (m_timeLeft > 0.0f && m_duration > 0.0f) {
        const float tau = m_duration - m_timeLeft;
        Vector3 w(0.0f);
        for (size_t i = 0; i < 3; ++i)
            w[int(i)] = SinWave(tau, At(m_phase, i), At(m_frequency, i), At(m_volume, i));
        // Halfway through 0.5 seconds the factor is 0.25 / 0.5, so a volume of 0.3 at magnitude 1
        // shifts the scale by at most 0.15.
        GetTransform()->SetLocalScale(m_startScale + w * (m_timeLeft / m_duration * m_magnitude));
    } else {
        m_timeLeft = 0.0f;
        GetTransform()->SetLocalScale(m_startScale);
    }
}
