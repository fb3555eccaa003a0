/*
 * Drives two jaws from a running cycle value and starts a kill when that value reaches the kill
 * time. Start records the jaws' rest positions and gathers the kill volumes and a camera shaker;
 * each Update then advances the cycle, tests for a kill frame, switches the volumes and places the
 * jaws. The volumes do the harm themselves, so this class only decides when they are live.
 */
#include "game/course/Crusher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraShake.h"
#include "game/course/CrusherComponent.h"
#include "game/events/CourseEvents.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Crusher);

void Crusher::Reflect(TypeBuilder<Crusher>& t) {
    ENGINE_FIELD(t, m_movementCurve1);
    ENGINE_FIELD(t, m_movementCurve2);
    ENGINE_FIELD(t, m_mover1);
    ENGINE_FIELD(t, m_mover2);
    ENGINE_FIELD(t, m_frequency);
    ENGINE_FIELD(t, m_magnitude);
    ENGINE_FIELD(t, m_phase);
    ENGINE_FIELD(t, m_killTime);
    ENGINE_FIELD(t, m_cameraShakeIntensity);
}

bool Crusher::IsKillFrame(float v, float last, float kill) {
    return (v >= kill && last < kill) || (v < last && last < kill);
}

// Falls linearly after the full-strength distance: 1 at 50 units, 0.5 at 175, 0 from 300 on.
float Crusher::ShakeFactor(float d) {
    const float f = std::clamp((d - SHAKE_FULL_DISTANCE) / SHAKE_FADE_DISTANCE, 0.0f, 1.0f);
    return 1.0f - f;
}

// The running total is not wrapped itself: 1.75 with a phase of 0.5 makes 2.25 and returns 0.25.
float Crusher::GetCycleValue() {
    return std::fmod(m_cycleP + m_phase, 1.0f);
}

void Crusher::TriggerEnterChild(Collider& /*collider*/) {}

void Crusher::Start() {
    m_cycleP = 0.0f;
    if (Transform* jaw = m_mover1.Get())
        m_initialPos1 = jaw->LocalPosition();
    if (Transform* jaw = m_mover2.Get())
        m_initialPos2 = jaw->LocalPosition();
    m_crusherComponents.clear();
    for (CrusherComponent* c : GetGameObject()->GetComponentsInChildren<CrusherComponent>(false)) {
        c->Init([this](Collider& collider) { TriggerEnterChild(collider); });
        m_crusherComponents.emplace_back(c);
    }
    m_cameraShaker.Reset();
    for (GameObject* camera : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (auto* shake = camera->GetComponent<CameraShake>()) {
            m_cameraShaker = shake;
            break;
        }
}

// Enabling also notes the physics step count. If that was 120, Update switches the volumes off in
// the first non-kill frame that sees a higher count.
void Crusher::SetTriggers(bool enable) {
    for (const Ref<CrusherComponent>& ref : m_crusherComponents)
        if (CrusherComponent* c = ref.Get())
            c->EnableTriggerCollider(enable);
    m_triggersLive = enable;
    if (enable)
        m_liveSinceStep = Engine::Get().FixedStepCount();
}

void Crusher::Update() {
    m_cycleP += m_frequency * Time::DeltaTime();
    const float v = GetCycleValue();
    m_killFrame = IsKillFrame(v, m_lastP, m_killTime);
    if (m_killFrame) {
        ShakeCamera();
        SetTriggers(true);
    } else if (m_triggersLive && Engine::Get().FixedStepCount() > m_liveSinceStep) {
        // The volumes stay live until one physics step has tested them: a 60 fps frame without
        // a step would otherwise let a racer walk through a closing crusher untouched.
        SetTriggers(false);
    }
    m_lastP = v;
    if (Transform* jaw = m_mover1.Get())
        jaw->SetLocalPosition(m_initialPos1 +
                              Vector3(0.0f, m_movementCurve1.Evaluate(v) * m_magnitude, 0.0f));
    // Subtracted where the first jaw adds, so equal curves move the jaws in opposite directions.
    if (Transform* jaw = m_mover2.Get())
        jaw->SetLocalPosition(m_initialPos2 -
                              Vector3(0.0f, m_movementCurve2.Evaluate(v) * m_magnitude, 0.0f));
}

void Crusher::ShakeCamera() {
    float strength = 0.0f;
    if (CameraShake* shaker = m_cameraShaker.Get()) {
        const float d =
            Vec::Distance(shaker->GetTransform()->Position(), GetTransform()->Position());
        strength = ShakeFactor(d);
        shaker->Shake(strength * m_cameraShakeIntensity, SHAKE_DURATION);
    }
    // Raised even without a camera shaker, then with strength 0; the designer's intensity scales
    // only the camera shake.
    CourseEvents::s_crusherSlam.Raise(*this, strength);
}
