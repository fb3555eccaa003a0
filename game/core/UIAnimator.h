#pragma once
// The component through which a screen plays its named animation states and learns when one
// has played to its end. It sits beside the screen's Animator, keeps the designer's list of the
// states it may play, follows the state the animator is actually in (also states entered by the
// animator's own transitions), calls a one-shot finish callback when the requested state ends,
// and can hold the screen where it stood when the state was requested (relative positions) or
// blend it in from there (override of the first position).
//
// Frame order: Update reads the animator's state as its last advance left it; LateUpdate runs
// after the animator has posed the screen and applies the position rules on top of the pose.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/services/BaseBehaviour.h"

namespace engine {
class Animator;
struct AnimatorStateInfo;
}  // namespace engine

namespace TBCore::UI {

/// Plays a screen's animation states and reports their end.
class UIAnimator : public BaseBehaviour {
public:
    /// A state the animator may play, as the designer lists it.
    struct UIAnimState {
        /// Name of the state in the animator controller.
        std::string animationName;
        /// The animated position is an offset from where the object stood at the request.
        bool isPositionRelative = false;
        /// The object starts where it stood at the request and blends into the animated
        /// position over the state's normalised time.
        bool overrideFirstPosition = false;
        /// HashName(animationName); −1 until first needed.
        int32_t animationNameHash = -1;

        /// The name's hash, computed on first use and kept.
        int32_t GetAnimNameHash();
        static void Reflect(engine::TypeBuilder<UIAnimState>& t);
    };

    static void Reflect(engine::TypeBuilder<UIAnimator>& t);

    /// Requests a listed state: played on layer 0 from normalised startTime; onFinished (may be
    /// empty) is called once when it ends. Nothing happens (and onFinished is never called)
    /// while the animator is disabled, the object is inactive, the name is not listed, or
    /// checkIsPlayingFirst is set and the state already plays.
    void PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {},
                       float startTime = 0.0f, bool checkIsPlayingFirst = false);
    /// True when a state of that name is listed.
    bool HasAnimationStateWithName(const std::string& stateName) const;
    /// The listed states.
    std::vector<UIAnimState>& GetAnimationList() { return m_animStates; }
    /// The active state's name, or "" when there is none.
    std::string GetCurrentAnim() const;
    /// Lists a state of that name (both flags off) unless one is listed already.
    void AddState(const std::string& name);
    /// Renames the listed state at index.
    void ChangeAnimaState(int index, const std::string& animationName);
    /// The animator driven.
    void SetAnimator(engine::Animator* animator);
    engine::Animator* GetAnimator() const;
    /// Playback speed of the animator.
    void SetAnimatorSpeed(float speed);
    /// Disables the animator.
    void StopAnimator();
    /// Calls the waiting finish callback, if any (it is cleared first).
    void AnimationFinished();

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void LateUpdate();

    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator;
    /// Advance the animator by 0.02 s on the first frame.
    bool m_useFirstFrameHack = false;
    /// Re-enabled, the active state resumes where it was.
    bool m_continueAnimationOnEnable = true;
    /// The animator's enabled flag whenever this component is enabled.
    bool m_turnOnAnimatorOnEnable = true;

private:
    void MakeActive(int index);
    void FinishTest(const engine::AnimatorStateInfo& info);
    void StartTest(const engine::AnimatorStateInfo& info);
    int32_t ActiveHash();
    int FindByName(const std::string& name) const;

    engine::Vector3 m_startPosition{0.0f};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    int m_activeUIAnimState = -1;    // index into m_animStates, −1 for none
    int m_incomingUIAnimState = -1;  // index into m_animStates, −1 for none
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
};

}  // namespace TBCore::UI
