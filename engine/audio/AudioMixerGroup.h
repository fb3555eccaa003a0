#pragma once
// A bus of the mixer that sources play into (Music, SFX, ...). A group's loudness is its own
// volume in the mixer's current snapshot times that of every group above it.
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace engine {

class AudioMixer;

/// One named group of an AudioMixer. Owned by its mixer; reach it through the mixer's
/// shared pointers, which keep the mixer alive.
class AudioMixerGroup {
public:
    /// The group named after '#' in a mixer asset path ("audio/GameMixer.json#Music");
    /// a failure says why when the mixer or the group is missing.
    static Result<std::shared_ptr<AudioMixerGroup>> LoadAsset(const std::string& assetPath);
    /// The mixer's asset path and '#' and this group's name.
    std::string AssetPath() const;
    /// Group name as written in the mixer asset.
    const std::string& Name() const { return m_name; }
    /// Path from the first group down, names joined by '/' ("Master/Music").
    const std::string& Path() const { return m_path; }
    /// Position in the mixer's group order (0 = the first group).
    int Index() const { return m_index; }
    /// Index of the group above, or -1 for the first group.
    int ParentIndex() const { return m_parent; }
    /// The mixer that owns this group.
    AudioMixer& Mixer() const { return *m_mixer; }
    /// Current loudness of this group: its own volume times every group above it.
    float EffectiveVolume() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, std::string name, std::string path, int index, int parent)
        : m_mixer(mixer),
          m_name(std::move(name)),
          m_path(std::move(path)),
          m_index(index),
          m_parent(parent) {}
    AudioMixer* m_mixer;
    std::string m_name;
    std::string m_path;
    int m_index;
    int m_parent;
};

}  // namespace engine
