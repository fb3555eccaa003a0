/*
 * Lets tests see what the animation system does to a component. The event methods defined here
 * append to m_calls and then run m_onEvent, while the two frame hooks sample the animator and the
 * transform. Reflection and registration make the type, its fields and its methods reachable by
 * name.
 */
#include "AnimProbe.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void AnimProbe::Reflect(TypeBuilder<AnimProbe>& t) {
    ENGINE_FIELD(t, m_offset);
    ENGINE_FIELD(t, m_roll);
    ENGINE_FIELD(t, m_tint);
    ENGINE_FIELD(t, m_visible);
    ENGINE_FIELD(t, m_label);
    t.Method("Hit", &AnimProbe::Hit);
    t.Method("Note", &AnimProbe::Note);
    t.Method("Weigh", &AnimProbe::Weigh);
    t.Method("Flag", &AnimProbe::Flag);
    t.Method("Ping", &AnimProbe::Ping);
    t.Method("CountDown", &AnimProbe::CountDown);
    t.Method("StartCarDriving", &AnimProbe::StartCarDriving);
    t.Method("OnIdleLoop", &AnimProbe::OnIdleLoop);
}

void AnimProbe::Hit(int n) {
    m_hits.push_back(n);
    // Recorded before the callback runs, so m_onEvent already finds this call in both lists.
    m_calls.push_back("Hit " + std::to_string(n));
    if (m_onEvent)
        m_onEvent(*this);
}
void AnimProbe::Note(std::string text) {
    m_calls.push_back("Note " + text);
    if (m_onEvent)
        m_onEvent(*this);
}
void AnimProbe::Weigh(float w) {
    // std::to_string writes six decimals, so 0.5 is recorded as "Weigh 0.500000".
    m_calls.push_back("Weigh " + std::to_string(w));
    if (m_onEvent)
        m_onEvent(*this);
}
void AnimProbe::Flag(bool b) {
    m_calls.push_back(b ? "Flag true" : "Flag false");
    if (m_onEvent)
        m_onEvent(*this);
}
void AnimProbe::Ping() {
    m_calls.push_back("Ping");
    if (m_onEvent)
        m_onEvent(*this);
}

void AnimProbe::Update() {
    // Without an Animator on the same object nothing is added, so the list can be shorter than the
    // number of updates.
    if (auto* a = GetGameObject()->GetComponent<Animator>())
        m_timesSeenInUpdate.push_back(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
}
void AnimProbe::LateUpdate() {
    m_xSeenInLateUpdate.push_back(GetTransform()->LocalPosition().x);
}

ENGINE_REGISTER_COMPONENT(AnimProbe);
