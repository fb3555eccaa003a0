#pragma once
// An animator controller: named states on layers, each playing a clip, with an optional exit
// transition to another state at a normalised time. Controllers are JSON data files:
//
//   {"layers": [{"name": "Base Layer", "defaultState": "intro", "states": [
//       {"name": "intro", "clip": "anim/ui/Intro.clip.json", "speed": 1,
//        "exit": {"to": "idle", "exitTime": 1.0}},
//       {"name": "idle", "clip": "anim/ui/Idle.clip.json", "loop": true},
//       {"name": "hidden"}]}]}
//
// A file with one layer may leave out "layers": {"defaultState": …, "states": [ … ]}. "clip" is
// an asset path or a clip object written in place (see AnimationClip.h). "loop" overrides the
// clip's wrap mode (true plays it round, false holds its end). The default state is the first
// one unless "defaultState" names another. A state without a clip lasts one second and poses
// nothing, so exit transitions from it still fire on time. Transitions switch at once (no
// cross-fade); later layers write over earlier ones where they animate the same value.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// One state of a controller layer.
struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;                       ///< HashName(name): the short-name hash
    int32_t fullPathHash = 0;                   ///< HashName("Layer.name")
    std::shared_ptr<const AnimationClip> clip;  ///< may be null (an empty state)
    float speed = 1.0f;  ///< playback rate of this state (times the animator's speed)
    WrapMode wrapMode = WrapMode::Once;  ///< the clip's, or as the state's "loop" says
    int exitState = -1;                  ///< index of the state entered at exitTime, or -1 for none
    float exitTime = 1.0f;               ///< normalised time of the exit transition

    /// Seconds of clip one pass takes (1 for an empty state).
    float Length() const { return clip ? clip->Length() : 1.0f; }
    /// True when the state plays round.
    bool Loops() const { return wrapMode != WrapMode::Once; }
};

/// A layer: an independent state machine over the same animated hierarchy.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;

    /// Index of the state with that short-name or full-path hash, or -1.
    int FindState(int32_t hash) const;
};

/// The state machines an Animator runs, shared by every animator that uses the file.
class AnimatorController {
public:
    /// Loads (or finds in the cache) the controller file at an asset path; a failure says what
    /// is broken in it or in one of its clips.
    static Result<std::shared_ptr<AnimatorController>> LoadAsset(const std::string& path);
    /// A controller from a document in memory; name stands for the file in messages.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document,
                                                        const std::string& name,
                                                        std::string& error);

    /// The asset path it was loaded from (the name given to FromJson otherwise).
    const std::string& AssetPath() const { return m_path; }
    /// The layers in order (at least one).
    const std::vector<AnimatorLayer>& Layers() const { return m_layers; }
    /// Index of the layer of that name, or -1.
    int FindLayer(std::string_view name) const;

private:
    bool ParseLayer(const nlohmann::json& j, AnimatorLayer& out, std::string& error);
    bool ParseState(const nlohmann::json& j, const std::string& layerName, AnimatorState& out,
                    std::string& exitTo, std::string& error);

    std::string m_path;
    std::vector<AnimatorLayer> m_layers;
};

}  // namespace engine
