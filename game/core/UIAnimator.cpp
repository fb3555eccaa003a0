/*
 * Follows the animator's layer 0 by comparing state name hashes. PlayAnimation records a request
 * as incoming; Update waits until the animator is really in that state, then makes it active. From
 * then on each Update first tests whether the active state has ended, which fires the callback,
 * and then adopts any other listed state the animator has entered. LateUpdate corrects the
 * position from the start point and flags stored along the way.
 */
#include "game/core/UIAnimator.h"

#include <limits>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace TBCore::UI {

int32_t UIAnimator::UIAnimState::GetAnimNameHash() {
    // -1 marks a hash not yet computed; ChangeAnimaState sets it back after a rename.
    if (animationNameHash == -1)
        animationNameHash = HashName(animationName);
    return animationNameHash;
}

// The hash is left out because it is derived from the name.
void UIAnimator::UIAnimState::Reflect(TypeBuilder<UIAnimState>& t) {
    ENGINE_FIELD(t, animationName);
    ENGINE_FIELD(t, isPositionRelative);
    ENGINE_FIELD(t, overrideFirstPosition);
}

void UIAnimator::Reflect(TypeBuilder<UIAnimator>& t) {
    ENGINE_FIELD(t, m_animStates);
    ENGINE_FIELD(t, m_animator);
    ENGINE_FIELD(t, m_useFirstFrameHack);
    ENGINE_FIELD(t, m_continueAnimationOnEnable);
    ENGINE_FIELD(t, m_turnOnAnimatorOnEnable);
}

void UIAnimator::Awake() {
    // An animator that is already set wins; the object's own is just the fallback.
    if (!m_animator)
        m_animator = GetGameObject()->GetComponent<Animator>();
}

void UIAnimator::Start() {
    if (m_useFirstFrameHack)
        if (Animator* a = m_animator.Get())
            a->Update(0.02f);
}

void UIAnimator::OnEnable() {
    Animator* a = m_animator.Get();
    if (!a)
        return;
    a->SetEnabled(m_turnOnAnimatorOnEnable);
    // Resumes at the normalised time the last Update read, for example 0.4 when the screen was
    // hidden 40% of the way through.
    if (m_activeUIAnimState >= 0 && m_continueAnimationOnEnable)
        a->Play(m_animStates[size_t(m_activeUIAnimState)].animationName, 0, m_currentClipTime);
}

void UIAnimator::OnDisable() {
    if (Animator* a = m_animator.Get())
        a->SetEnabled(false);
}

int UIAnimator::FindByName(const std::string& name) const {
    // The first match wins, so a later entry with the same name is not reached by name.
    for (size_t i = 0; i < m_animStates.size(); ++i)
        if (m_animStates[i].animationName == name)
            return int(i);
    return -1;
}

void UIAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onFinished,
                               float startTime, bool checkIsPlayingFirst) {
    Animator* a = m_animator.Get();
    if (!a || !a->Enabled())
        return;
    if (checkIsPlayingFirst && a->GetCurrentAnimatorStateInfo(0).IsName(animationName))
        return;
    GameObject* go = GetGameObject();
    int index = FindByName(animationName);
    if (!go->ActiveSelf() || !go->ActiveInHierarchy() || index < 0)
        return;

    UIAnimState& state = m_animStates[size_t(index)];
    m_incomingUIAnimState = index;
    // A callback still waiting from an earlier request is replaced without being called.
    m_animFinishedCallback = std::move(onFinished);
    // Taken before the new state can pose the object, because both position rules measure from
    // here.
    m_startPosition = GetTransform()->LocalPosition();
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    a->Play(animationName, 0, startTime);
    m_currentClipTime = 0.0f;
    // Until Update sees the state running, LateUpdate treats its time as 0 and so holds an
    // overridden position at the start point.
    m_animStarted = false;
}

// The index must be valid, as it is not checked here. Clearing the finished flag arms FinishTest
// for the new state.
void UIAnimator::MakeActive(int index) {
    m_activeUIAnimState = index;
    m_isOverrideFirstPosition = m_animStates[size_t(index)].overrideFirstPosition;
    m_isRelativePosition = m_animStates[size_t(index)].isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

int32_t UIAnimator::ActiveHash() {
    return m_activeUIAnimState >= 0 ? m_animStates[size_t(m_activeUIAnimState)].GetAnimNameHash()
                                    : -1;
}

void UIAnimator::Update() {
    Animator* a = m_animator.Get();
    if (!a)
        return;
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    m_currentClipTime = info.normalizedTime;
    if (m_incomingUIAnimState >= 0) {
        if (info.shortNameHash == m_animStates[size_t(m_incomingUIAnimState)].GetAnimNameHash()) {
            MakeActive(m_incomingUIAnimState);
            m_incomingUIAnimState = -1;
        }
        // While a request is pending neither test runs; otherwise the end of the old state would
        // fire the new request's callback.
        return;
    }
    // The order matters: when the animator has moved on by itself, FinishTest must report the old
    // state before StartTest makes the new one active and clears the finished flag.
    FinishTest(info);
    StartTest(info);
}

void UIAnimator::FinishTest(const AnimatorStateInfo& info) {
    if (m_activeAnimHasFinished)
        return;
    std::vector<AnimatorClipInfo> clips = m_animator->GetCurrentAnimatorClipInfo(0);
    // A missing clip counts as having length, so the state is judged by its time; a zero-length
    // clip ends at once.
    bool clipHasLength = clips.empty() || !clips[0].clip ||
                         clips[0].clip->Length() > std::numeric_limits<float>::min();
    // Leaving the state also counts as its end: time 0.98 in the active state is still playing,
    // while 1.0, or any time in another state, is finished.
    bool stillPlaying =
        clipHasLength && info.shortNameHash == ActiveHash() && info.normalizedTime < 1.0f;
    if (stillPlaying)
        return;
    // Set before the callback, so this end is reported once.
    m_activeAnimHasFinished = true;
    AnimationFinished();
}

void UIAnimator::StartTest(const AnimatorStateInfo& info) {
    // Already the active state; adopting it again would clear the finished flag and report its end
    // repeatedly.
    if (info.shortNameHash == ActiveHash())
        return;
    for (size_t i = 0; i < m_animStates.size(); ++i) {
        if (m_animStates[i].GetAnimNameHash() == info.shortNameHash) {
            MakeActive(int(i));
            return;
        }
    }
}

void UIAnimator::LateUpdate() {
    Transform* t = GetTransform();
    Vector3 local = t->LocalPosition();
    if (m_isRelativePosition) {
        // Adds to the pose rather than replacing it: start x 100 and animated x 5 give 105. This
        // relies on the animator writing a fresh position each frame, or the offset would
        // accumulate.
        t->SetLocalPosition(local + m_startPosition);
    } else if (m_isOverrideFirstPosition) {
        float time = Mathf::Clamp01(m_animStarted ? m_currentClipTime : 0.0f);
        // The correction shrinks from the full distance to nothing. With start x 100, animated x
        // 20 and time 0.25, it is 60 of 80, so x is 80; at time 1 the pose stands unchanged.
        t->SetLocalPosition(local + Vec::Lerp(m_startPosition - local, Vec::Zero, time));
    }
}

bool UIAnimator::HasAnimationStateWithName(const std::string& stateName) const {
    return FindByName(stateName) >= 0;
}

std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState >= 0 ? m_animStates[size_t(m_activeUIAnimState)].animationName
                                    : std::string();
}

void UIAnimator::AddState(const std::string& name) {
    if (HasAnimationStateWithName(name))
        return;
    UIAnimState state;
    state.animationName = name;
    // Appending keeps the stored state indices valid, but may invalidate references to list
    // elements.
    m_animStates.push_back(state);
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    if (index < 0 || index >= int(m_animStates.size()))
        return;
    m_animStates[size_t(index)].animationName = animationName;
    // The old hash belongs to the old name, so it must be recomputed for Update to recognise the
    // state.
    m_animStates[size_t(index)].animationNameHash = -1;
}

void UIAnimator::SetAnimator(Animator* animator) {
    m_animator = animator;
}
Animator* UIAnimator::GetAnimator() const {
    return m_animator.Get();
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (Animator* a = m_animator.Get())
        a->SetSpeed(speed);
}

void UIAnimator::StopAnimator() {
    if (Animator* a = m_animator.Get())
        a->SetEnabled(false);
}

void UIAnimator::AnimationFinished() {
    if (!m_animFinishedCallback)
        return;
    // Emptied before the call, so the callback may itself call PlayAnimation and its new callback
    // is not wiped.
    auto callback = std::move(m_animFinishedCallback);
    m_animFinishedCallback = nullptr;
    callback();
}

}  // namespace TBCore::UI

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::UI::UIAnimator, UIAnimator);
