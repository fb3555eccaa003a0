/*
 * Displaces the object's local position by a shrinking random vector while m_shaking is set. A
 * Shake call that passes the strength test sets the intensity, time and centre; Update then counts
 * the time down and, once it has run out, writes the centre itself and stops.
 */
#include "game/camera/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Transform.h"

using namespace engine;

void CameraShake::Reflect(TypeBuilder<CameraShake>& t) {
    ENGINE_FIELD(t, intensity);
    ENGINE_FIELD(t, totalTime);
    t.Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
}

void CameraShake::Start() {
    m_shaking = false;
}

void CameraShake::Shake() {
    Shake(intensity, totalTime);
}

void CameraShake::Shake(float newIntensity, float duration) {
    // With intensity 0.4 and 0.3 of 0.6 seconds left, the running shake counts as 0.2: a new one
    // of 0.3 replaces it, one of 0.2 is ignored.
    float strengthNow = totalTime > 0.0f ? (timeLeft / totalTime) * intensity : 0.0f;
    if (newIntensity <= strengthNow)
        return;
    intensity = newIntensity;
    timeLeft = totalTime = duration;
    m_startPos = GetTransform()->LocalPosition();
    m_shaking = true;
}

void CameraShake::Update() {
    if (!m_shaking)
        return;
    if (timeLeft > 0.0f) {
        m_shakePosition = m_random.OnUnitSphere() * intensity * (timeLeft / totalTime);
        timeLeft -= Time::DeltaTime();
    } else {
        timeLeft = 0.0f;
        m_shakePosition = Vec::Zero;
        m_shaking = false;
    }
    GetTransform()->SetLocalPosition(m_startPos + m_shakePosition);
}

ENGINE_REGISTER_COMPONENT(CameraShake);
