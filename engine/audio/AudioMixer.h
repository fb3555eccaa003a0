#pragma once
// The mixer asset: named groups in order, each under the one named as its parent, and snapshots
// of their volumes. Sources route into a group; switching snapshots is how the game mutes
// music or effects. Loaded from JSON:
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0.8}, ...],
//    "snapshots": [{"name": "None", "volumes": {"Music": 0, "SFX": 0}}, ...],
//    "startSnapshot": "All"}
// A group without a parent hangs under the first group; a snapshot that leaves a group out
// keeps that group's own volume.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Result.h"

namespace engine {

/// Groups and snapshots with the current (possibly transitioning) group volumes. Main thread.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    /// Names of the default groups, in order.
    static constexpr const char* DEFAULT_GROUPS[] = {"Master", "Music", "SFX"};

    /// A mixer with the groups Master, Music and SFX (both under Master) at volume 1 and one
    /// snapshot "Snapshot".
    static std::shared_ptr<AudioMixer> CreateDefault(std::string_view name = "Mixer");
    /// Builds a mixer from its JSON form. Content errors are logged naming `source` and the
    /// field; a mixer that cannot be built falls back to the default groups.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, std::string_view name,
                                                std::string_view source);
    /// Loads a mixer asset file; falls back to the default mixer (logged) when it is unreadable.
    static std::shared_ptr<AudioMixer> Load(const std::string& path);
    /// The mixer at an asset path ("audio/GameMixer.json"), shared by everything that names it
    /// so a snapshot switch reaches every source routed into its groups. A failure says why
    /// when the file is missing or not JSON.
    static Result<std::shared_ptr<AudioMixer>> LoadAsset(const std::string& assetPath);
    /// The asset path the mixer was loaded from ("" for mixers made in code).
    const std::string& AssetPath() const { return m_assetPath; }
    /// Advances the transitions of every live mixer (the audio system calls it every frame).
    static void UpdateAll(float seconds);

    /// Asset name.
    const std::string& Name() const { return m_name; }
    /// Number of groups.
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    /// The group at `index` in group order (asserts on a bad index).
    std::shared_ptr<AudioMixerGroup> Group(int index);
    /// The group with this name, or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    /// Groups whose path contains `subPath`, in group order; an empty path gives every group.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);
    /// The snapshot with this name, or nullptr.
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    /// Every snapshot in asset order.
    std::vector<std::shared_ptr<AudioMixerSnapshot>> Snapshots();

    /// Moves the group volumes to `snapshot` (one of this mixer's) linearly over `seconds`;
    /// at once when seconds ≤ 0. A transition in progress continues from where it stands.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    /// The snapshot last transitioned to (the start snapshot before any transition).
    const AudioMixerSnapshot& TargetSnapshot() const { return *m_snapshots[m_target]; }
    /// Advances a transition in progress by `seconds` (the audio system calls it every frame).
    void Update(float seconds);
    /// True while a timed transition has not reached its snapshot.
    bool IsTransitioning() const { return m_elapsed < m_duration; }

    /// Current own volume of the group at `index` (snapshot value, mid-transition blended).
    float GroupVolume(int index) const;
    /// Current loudness of the group at `index`: its volume times every group above it.
    float EffectiveVolume(int index) const;

private:
    explicit AudioMixer(std::string name) : m_name(std::move(name)) {}
    void AddGroup(std::string name, int parent, float volume);
    void AddSnapshot(std::string name, std::vector<float> volumes);
    void Begin(int startSnapshot);
    static std::shared_ptr<AudioMixer> Make(std::string name);

    std::string m_name;
    std::string m_assetPath;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::vector<float>
        m_defaultVolumes;  ///< each group's own volume, used where snapshots are silent
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
    std::vector<float> m_current;
    std::vector<float> m_from;
    int m_target = 0;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
};

}  // namespace engine
