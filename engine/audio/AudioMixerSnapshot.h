#pragma once
// A stored set of group volumes ("all sound", "music only", "silence") that the mixer moves to
// at once or over a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class AudioMixer;

/// One named snapshot of an AudioMixer. Owned by its mixer.
class AudioMixerSnapshot {
public:
    /// The snapshot named after '#' in a mixer asset path ("audio/GameMixer.json#None");
    /// a failure says why when the mixer or the snapshot is missing.
    static Result<std::shared_ptr<AudioMixerSnapshot>> LoadAsset(const std::string& assetPath);
    /// The mixer's asset path and '#' and this snapshot's name.
    std::string AssetPath() const;
    /// Snapshot name as written in the mixer asset.
    const std::string& Name() const { return m_name; }
    /// Volume of every group in this snapshot, in the mixer's group order (linear, 1 = unity).
    const std::vector<float>& Volumes() const { return m_volumes; }
    /// The mixer that owns this snapshot.
    AudioMixer& Mixer() const { return *m_mixer; }
    /// Moves the owning mixer to this snapshot over `seconds` (≤ 0: at once).
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name, std::vector<float> volumes)
        : m_mixer(mixer), m_name(std::move(name)), m_volumes(std::move(volumes)) {}
    AudioMixer* m_mixer;
    std::string m_name;
    std::vector<float> m_volumes;
};

}  // namespace engine
