/*
 * Runs a fan as one endless coroutine, started once by Start, that switches the visible stream and
 * the wind at separate moments. SetStream handles particles and blades together, while MoveWindBox
 * shifts the collider and records whether wind blows.
 */
#include "game/course/IntermittantFan.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldCodec.h"
#include "game/course/Rotate.h"
#include "game/events/CourseEvents.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(IntermittantFan);

void IntermittantFan::Reflect(TypeBuilder<IntermittantFan>& t) {
    ENGINE_FIELD(t, m_particleSystems);
    ENGINE_FIELD(t, m_fanCollider);
    ENGINE_FIELD(t, m_fanRotator);
    ENGINE_FIELD(t, m_timeOn);
    ENGINE_FIELD(t, m_timeOff);
    ENGINE_FIELD(t, m_particleAdvanceTime);
    ENGINE_FIELD(t, m_initialDelay);
}

// The blades' enabled state decides the result, so the countdown drops to 0 as soon as the stream
// restarts, shortly before the wind returns.
float IntermittantFan::GetCycleValue() {
    const Rotate* blades = m_fanRotator.Get();
    if (blades && blades->Enabled())
        return 0.0f;
    return m_timeOfNextStart - Time::TimeSinceLevelLoad();
}

void IntermittantFan::Start() {
    StartSequence(Cycle());
}

void IntermittantFan::SetStream(bool on) {
    for (const Ref<ParticleSystem>& ref : m_particleSystems)
        if (ParticleSystem* ps = ref.Get())
            ps->SetEmissionEnabled(on);
    if (Rotate* blades = m_fanRotator.Get())
        blades->SetEnabled(on);
    // Raised only on the change from off to on, so the old state must still be held here.
    if (on && !m_streamOn)
        CourseEvents::s_fanStarted.Raise(*this);
    m_streamOn = on;
}

void IntermittantFan::MoveWindBox(const Vector3& centre, bool on) {
    if (BoxCollider* box = m_fanCollider.Get())
        box->SetCenter(centre);
    m_windOn = on;
}

// With 3 s on, 3 s off, a 0.15 s advance and no delay, the stream starts at 0, the wind leaves at
// 2.85, the stream stops at 3, restarts at 5.85 and the wind returns at 6.
Sequence IntermittantFan::Cycle() {
    const float on = m_timeOn;
    const float off = m_timeOff;
    const float adv = m_particleAdvanceTime;
    BoxCollider* box = m_fanCollider.Get();
    Vector3 pos = box ? box->Center() : Vector3(0.0f);
    co_await WaitForSeconds(m_initialDelay);
    SetStream(true);
    co_await WaitForSeconds(on - adv);
    while (true) {
        pos.y += AWAY_DISTANCE;
        MoveWindBox(pos, false);
        co_await WaitForSeconds(adv);
        SetStream(false);
        m_timeOfNextStart = Time::TimeSinceLevelLoad() + off;
        co_await WaitForSeconds(off - adv);
        SetStream(true);
        co_await WaitForSeconds(adv);
        pos.y -= AWAY_DISTANCE;
        MoveWindBox(pos, true);
        co_await WaitForSeconds(on - adv);
    }
}
