#pragma once
// The animation state machine component. It runs the states of its controller over its object's
// hierarchy: each layer is in one state, whose clip poses the objects and fires its events as the
// state's time passes. The AnimationSystem advances every enabled animator once per frame,
// after the frame updates and due sequences and before the LateUpdate hooks, so state info read
// in an update shows the last advance and LateUpdate sees the posed objects.
//
// Time: a state's normalised time is its seconds played divided by its clip's length. It is not
// wrapped — a looping state at 2.25 is a quarter into its third pass, and a state that plays once
// keeps counting past 1 while it holds its last pose. A zero-length clip reads 1 once advanced.
//
// Events fire exactly once each time playback passes them, however large the step: a step over
// three passes of a looping clip fires its events three times, in time order. The first advance
// after a state is entered includes the entry time itself, so an event at 0 fires on entry.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class ClipBinding;

/// What a layer's current state reports.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;    ///< HashName of the bare state name (0 with no state)
    int32_t fullPathHash = 0;     ///< HashName of "Layer.state"
    float normalizedTime = 0.0f;  ///< passes played, unwrapped (see the file comment)
    float length = 0.0f;          ///< seconds of clip one pass takes at speed 1
    float speed = 1.0f;           ///< the state's own speed
    bool loop = false;            ///< true when the state plays round

    /// True when name is the state's bare name or its "Layer.state" path.
    bool IsName(std::string_view name) const;
};

/// A clip a layer plays, with its blend weight (always 1: transitions do not cross-fade).
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 1.0f;
};

/// Plays an AnimatorController's states on its object.
class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& t);
    /// Play's normalisedTime default: keep the time if the state already plays, else start at 0.
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();
    /// Most exit transitions one advance follows (a ring of zero-length states would not end).
    static constexpr int MAX_TRANSITIONS_PER_STEP = 16;
    /// Most passes of a looping clip whose events one advance fires; older passes are skipped.
    static constexpr int MAX_EVENT_PASSES_PER_STEP = 1000;

    /// The controller (nullptr when none; the animator then does nothing).
    const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
    /// Replaces the controller; every layer starts over in its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Playback rate of every layer (1 = normal, 0 = frozen, negative plays backwards).
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    /// Enters the named state on layer (-1: the first layer that has it) at normalisedTime
    /// (KEEP_TIME: from 0, or where it is if it already plays). Takes effect at once for state
    /// info; the pose follows at the next advance. An unknown name is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
    /// The same with a state's short-name or full-path hash.
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = KEEP_TIME);

    /// The current state of layer (all zero when there is no controller or no such layer).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The clips the current state of layer plays (empty for an empty state).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;
    /// Number of layers (0 without a controller).
    int LayerCount() const;
    /// Index of the layer of that name, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    /// True when layer has a state with that short-name or full-path hash.
    bool HasState(int layer, int32_t stateHash) const;

    /// Advances every layer by deltaTime seconds (times Speed()), posing the hierarchy and firing
    /// events. The animation pass calls it each frame; game code calls it for an extra nudge.
    /// A disabled animator, or one on an inactive object, does not advance and keeps its time.
    void Update(float deltaTime);
    /// Looks the curve targets up again (after the hierarchy under the animator changed).
    void Rebind();

    void OnEnable();
    void OnDisable();
    ~Animator() override;

private:
    friend class AnimationSystem;
    struct LayerState {
        int state = -1;
        double time = 0.0;  // seconds of clip played in this state, unwrapped
        double exitAt = std::numeric_limits<double>::infinity();  // state time of the exit
        bool advanced = false;  // the entry time itself has been passed over (events at it fired)
        uint64_t entry = 0;     // serial of the entry, so an event handler's Play is noticed
        std::shared_ptr<ClipBinding> binding;
    };

    void EnsureLayers() const;
    void PlayHash(int32_t stateHash, int layer, float normalizedTime, std::string_view nameForLog);
    void Enter(int layer, int state, float normalizedTime);
    bool AdvanceLayer(const AnimatorController& controller, int layer, double deltaTime);
    bool FireEvents(int layer, double from, double to, bool includeFrom);
    void SampleLayer(int layer, bool endOfPass);
    const AnimatorState* StateOf(int layer) const;
    std::shared_ptr<ClipBinding> BindingFor(const std::shared_ptr<const AnimationClip>& clip);
    void WarnNoReceiver(const std::string& function);

    std::shared_ptr<AnimatorController> m_controller;
    float m_speed = 1.0f;

    // Run-time state, built from the controller on first use (hence mutable for the readers).
    mutable const AnimatorController* m_layersFor = nullptr;
    mutable std::vector<LayerState> m_layers;
    std::vector<std::shared_ptr<ClipBinding>> m_bindings;  // one per clip this animator played
    std::vector<std::string> m_warnedFunctions;  // events without a receiver, logged once each
    mutable uint64_t m_entrySerial = 0;
    int32_t m_systemIndex = -1;  // slot in the AnimationSystem's list while enabled
    bool m_advancing = false;
    bool m_warnedTransitions = false;
};

}  // namespace engine
