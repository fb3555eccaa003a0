/*
 * Builds volume mixers from JSON or from built-in defaults, blends their group volumes over time,
 * and multiplies them down the group tree for playback. Construction runs in a fixed order: Make
 * registers the object, AddGroup fills the groups, AddSnapshot stores one volume per group, and
 * Begin picks the starting state. Groups, default volumes, snapshot volumes and current volumes
 * all share one index, the group's position in the mixer. After that, TransitionTo sets a target,
 * UpdateAll moves each live mixer towards it, and EffectiveVolume reads the blended result. Groups
 * and snapshots hold a plain pointer back to their mixer, so they are handed out as pointers that
 * share the mixer's ownership.
 */
#include "engine/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Upper bound for volumes read from JSON, so an asset may boost a group above unity, up to ten
// times.
constexpr float MAX_VOLUME = 10.0f;

// Reads an optional volume field; a bad value is reported and gives `fallback`.
float ReadVolume(const nlohmann::json& value, const std::string& field, float fallback,
                 std::string_view source) {
    // The type is tested first because get<float>() on a string or an object would throw.
    if (!value.is_number()) {
        Log::Error("mixer field '" + field + "' must be a number", source);
        return fallback;
    }
    float v = value.get<float>();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(v >= 0.0f && v <= MAX_VOLUME)) {
        Log::Error("mixer field '" + field + "' is " + std::to_string(v) + ", must be in [0, " +
                       std::to_string(static_cast<int>(MAX_VOLUME)) + "]",
                   source);
        return fallback;
    }
    return v;
}

// Every mixer alive, for the per-frame transition update.
std::vector<std::weak_ptr<AudioMixer>>& LiveMixers() {
    // Weak pointers let a mixer die when its last user drops it; Make clears out the expired
    // entries. The function-local static is built on first use, so it does not depend on the
    // initialization order of other files.
    static std::vector<std::weak_ptr<AudioMixer>> s_live;
    return s_live;
}

// Splits "audio/GameMixer.json#Music" into the mixer path and the part name.
bool SplitPartPath(const std::string& assetPath, std::string& mixerPath, std::string& part,
                   std::string& error) {
    // Searches from the end, so only the last '#' separates: "a#b.json#Music" gives "a#b.json" and
    // "Music". An empty path ("#Music") or an empty name ("a.json#") is refused.
    size_t hash = assetPath.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == assetPath.size()) {
        error = "expected \"mixer.json#Name\", got \"" + assetPath + "\"";
        return false;
    }
    mixerPath = assetPath.substr(0, hash);
    part = assetPath.substr(hash + 1);
    return true;
}

// A group or snapshot named "MIXER_PATH#NAME": loads the mixer and finds the part in it.
template <class Part, class Finder>
Result<std::shared_ptr<Part>> LoadMixerPart(const std::string& assetPath, const char* kind,
                                            Finder find) {
    std::string mixerPath, name, error;
    if (!SplitPartPath(assetPath, mixerPath, name, error))
        return Failure{error};
    Result<std::shared_ptr<AudioMixer>> mixer = AudioMixer::LoadAsset(mixerPath);
    if (!mixer)
        return Failure{mixer.Error()};
    // `find` is a pointer to a member function of AudioMixer. The part it returns shares ownership
    // of the mixer, so the mixer outlives the local `mixer` pointer for as long as the caller
    // keeps the part.
    std::shared_ptr<Part> part = ((**mixer).*find)(name);
    if (!part)
        return Failure{"mixer \"" + mixerPath + "\" has no " + kind + " \"" + name + "\""};
    return part;
}

}  // namespace

Result<std::shared_ptr<AudioMixerGroup>> AudioMixerGroup::LoadAsset(const std::string& assetPath) {
    return LoadMixerPart<AudioMixerGroup>(assetPath, "group", &AudioMixer::FindGroup);
}

std::string AudioMixerGroup::AssetPath() const {
    return m_mixer->AssetPath() + "#" + m_name;
}

Result<std::shared_ptr<AudioMixerSnapshot>> AudioMixerSnapshot::LoadAsset(
    const std::string& assetPath) {
    return LoadMixerPart<AudioMixerSnapshot>(assetPath, "snapshot", &AudioMixer::FindSnapshot);
}

std::string AudioMixerSnapshot::AssetPath() const {
    return m_mixer->AssetPath() + "#" + m_name;
}

float AudioMixerGroup::EffectiveVolume() const {
    return m_mixer->EffectiveVolume(m_index);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    m_mixer->TransitionTo(*this, seconds);
}

// Ownership by a shared_ptr has to exist before anything else happens, because FindGroup and
// FindSnapshot call shared_from_this() and FromJson uses both while still building. The
// constructor is private, hence `new` rather than make_shared. A mixer registered here but not yet
// begun has zero duration, so Update leaves it alone.
std::shared_ptr<AudioMixer> AudioMixer::Make(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    auto& live = LiveMixers();
    live.erase(std::remove_if(live.begin(), live.end(), [](auto& w) { return w.expired(); }),
               live.end());
    live.push_back(mixer);
    return mixer;
}

void AudioMixer::UpdateAll(float seconds) {
    for (const std::weak_ptr<AudioMixer>& weak : LiveMixers()) {
        // The locked pointer keeps the mixer alive for the length of its update; expired entries
        // are passed over.
        if (auto mixer = weak.lock())
            mixer->Update(seconds);
    }
}

// Only a finished mixer enters the cache, so a failed read or parse is tried again on the next
// call. Valid JSON with bad content is not a failure here: FromJson logs it and still returns a
// usable mixer, which is cached like any other.
Result<std::shared_ptr<AudioMixer>> AudioMixer::LoadAsset(const std::string& assetPath) {
    if (auto cached = AssetCache<AudioMixer>::Find(assetPath))
        return cached;
    Result<std::string> text = Assets::ReadText(assetPath);
    if (!text)
        return Failure{text.Error()};
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded())
        return Failure{"mixer asset is not valid JSON"};
    std::string name = std::filesystem::path(assetPath).stem().string();
    std::shared_ptr<AudioMixer> mixer = FromJson(json, name, assetPath);
    mixer->m_assetPath = assetPath;
    AssetCache<AudioMixer>::Put(assetPath, mixer);
    return mixer;
}

// `parent` is -1 for a root or the index of a group already added. Keeping parents at lower
// indices than their children is what makes the upward walk in EffectiveVolume end.
void AudioMixer::AddGroup(std::string name, int parent, float volume) {
    int index = GroupCount();
    // Built before `name` is moved from below. With parent "Master" and name "Music" the path is
    // "Master/Music".
    std::string path = parent < 0 ? name : m_groups[parent]->Path() + "/" + name;
    m_groups.emplace_back(
        new AudioMixerGroup(this, std::move(name), std::move(path), index, parent));
    // Pushed in step with m_groups, so both vectors stay indexed by the same group position.
    m_defaultVolumes.push_back(volume);
}

// `volumes` must hold one entry per group, so all groups have to be added before the first
// snapshot.
void AudioMixer::AddSnapshot(std::string name, std::vector<float> volumes) {
    m_snapshots.emplace_back(new AudioMixerSnapshot(this, std::move(name), std::move(volumes)));
}

// Last step of construction. It guarantees at least one snapshot, built from the groups' own
// volumes, because m_target must always index a real one. `startSnapshot` must be valid once that
// snapshot exists; 0 always is.
void AudioMixer::Begin(int startSnapshot) {
    if (m_snapshots.empty())
        AddSnapshot("Snapshot", m_defaultVolumes);
    m_target = startSnapshot;
    m_current = m_snapshots[m_target]->Volumes();
    m_from = m_current;
    // Equal times mean no transition is running, so the start volumes apply at once.
    m_elapsed = m_duration = 0.0f;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault(std::string_view name) {
    std::shared_ptr<AudioMixer> mixer = Make(std::string(name));
    mixer->AddGroup(DEFAULT_GROUPS[0], -1, 1.0f);
    for (int i = 1; i < 3; ++i)
        mixer->AddGroup(DEFAULT_GROUPS[i], 0, 1.0f);
    mixer->Begin(0);
    return mixer;
}

// Bad entries are logged and skipped or given a fallback value, so loading goes on past them.
// Groups are read completely before snapshots, since snapshot volumes are looked up by group name
// and sized by group count.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, std::string_view name,
                                                 std::string_view source) {
    if (!json.is_object()) {
        Log::Error("mixer asset must be a JSON object; using the default groups", source);
        return CreateDefault(name);
    }
    std::shared_ptr<AudioMixer> mixer = Make(std::string(name));
    const nlohmann::json groups = json.value("groups", nlohmann::json::array());
    if (!groups.is_array())
        Log::Error("mixer field 'groups' must be an array", source);
    for (size_t i = 0; groups.is_array() && i < groups.size(); ++i) {
        const nlohmann::json& g = groups[i];
        std::string field = "groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
            g["name"].get<std::string>().empty()) {
            Log::Error("mixer field '" + field + ".name' must be a non-empty string; group skipped",
                       source);
            continue;
        }
        std::string groupName = g["name"].get<std::string>();
        if (mixer->FindGroup(groupName)) {
            Log::Error("mixer field '" + field + ".name': group '" + groupName +
                           "' is listed twice; the second is skipped",
                       source);
            continue;
        }
        // The first accepted group becomes the root, and a "parent" given on it is ignored. Later
        // groups default to index 0. Only groups already added can be found as parents, so a
        // forward reference or a group naming itself falls back to the root and no cycle can form.
        int parent = mixer->m_groups.empty() ? -1 : 0;
        if (g.contains("parent") && !mixer->m_groups.empty()) {
            const nlohmann::json& p = g["parent"];
            auto found = p.is_string() ? mixer->FindGroup(p.get<std::string>()) : nullptr;
            if (found) {
                parent = found->Index();
            } else {
                Log::Error("mixer field '" + field + ".parent' names no earlier group; '" +
                               groupName + "' goes under '" + mixer->m_groups[0]->Name() + "'",
                           source);
            }
        }
        float volume =
            g.contains("volume") ? ReadVolume(g["volume"], field + ".volume", 1.0f, source) : 1.0f;
        mixer->AddGroup(std::move(groupName), parent, volume);
    }
    if (mixer->m_groups.empty()) {
        // An asset without a "groups" field gets the defaults silently; the error is kept for one
        // that lists groups of which none could be used.
        if (json.contains("groups")) {
            Log::Error("mixer asset has no usable group; using the default groups", source);
        }
        for (int i = 0; i < 3; ++i)
            mixer->AddGroup(DEFAULT_GROUPS[i], i == 0 ? -1 : 0, 1.0f);
    }

    const nlohmann::json snapshots = json.value("snapshots", nlohmann::json::array());
    if (!snapshots.is_array())
        Log::Error("mixer field 'snapshots' must be an array", source);
    for (size_t i = 0; snapshots.is_array() && i < snapshots.size(); ++i) {
        const nlohmann::json& s = snapshots[i];
        std::string field = "snapshots[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty()) {
            Log::Error(
                "mixer field '" + field + ".name' must be a non-empty string; snapshot skipped",
                source);
            continue;
        }
        std::string snapshotName = s["name"].get<std::string>();
        if (mixer->FindSnapshot(snapshotName)) {
            Log::Error("mixer field '" + field + ".name': snapshot '" + snapshotName +
                           "' is listed twice; the second is skipped",
                       source);
            continue;
        }
        // Starts from the groups' own volumes, so a group the snapshot leaves out keeps its value.
        // With Music at 0.8 and a snapshot that only sets SFX to 0, Music stays at 0.8.
        std::vector<float> volumes = mixer->m_defaultVolumes;
        const nlohmann::json v = s.value("volumes", nlohmann::json::object());
        if (!v.is_object())
            Log::Error("mixer field '" + field + ".volumes' must be an object", source);
        for (auto it = v.begin(); v.is_object() && it != v.end(); ++it) {
            auto group = mixer->FindGroup(it.key());
            if (!group) {
                Log::Warning(
                    "mixer field '" + field + ".volumes." + it.key() + "' names no group; ignored",
                    source);
                continue;
            }
            // The value already in place serves as the fallback, so an invalid entry acts as if it
            // had been left out.
            volumes[group->Index()] = ReadVolume(it.value(), field + ".volumes." + it.key(),
                                                 volumes[group->Index()], source);
        }
        mixer->AddSnapshot(std::move(snapshotName), std::move(volumes));
    }

    int start = 0;
    if (json.contains("startSnapshot")) {
        const nlohmann::json& s = json["startSnapshot"];
        bool found = false;
        // A value that is not a string skips the loop and is reported as not found. This runs
        // before Begin adds its own snapshot, so when none were accepted from the asset, any name
        // is reported and index 0 is used.
        for (size_t i = 0; s.is_string() && i < mixer->m_snapshots.size(); ++i) {
            if (mixer->m_snapshots[i]->Name() == s.get<std::string>()) {
                start = static_cast<int>(i);
                found = true;
            }
        }
        if (!found) {
            Log::Error("mixer field 'startSnapshot' names no snapshot; starting with the first",
                       source);
        }
    }
    mixer->Begin(start);
    return mixer;
}

// Unlike LoadAsset, this goes round the cache and always returns a mixer: each call builds a
// separate one, whose transitions do not affect the others.
std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    const Result<std::string> text = Assets::ReadFile(path);
    if (!text) {
        Log::Error("mixer asset cannot be read (" + text.Error() + "); using the default groups",
                   path);
        return CreateDefault(name);
    }
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("mixer asset is not valid JSON; using the default groups", path);
        return CreateDefault(name);
    }
    return FromJson(json, name, path);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Group(int index) {
    assert(index >= 0 && index < GroupCount() && "mixer group index out of range");
    // Aliasing pointer: shares ownership of the mixer, points at its group.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), m_groups[index].get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    for (const auto& g : m_groups) {
        if (g->Name() == name)
            return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g.get());
    }
    return nullptr;
}

// Plain substring match on the full path, not on whole names: with the default groups, "Mus" finds
// only Master/Music, while "Master" finds all three because every path starts with it.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> result;
    for (const auto& g : m_groups) {
        if (g->Path().find(subPath) != std::string::npos) {
            result.emplace_back(shared_from_this(), g.get());
        }
    }
    return result;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    for (const auto& s : m_snapshots) {
        if (s->Name() == name) {
            return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerSnapshot>> AudioMixer::Snapshots() {
    std::vector<std::shared_ptr<AudioMixerSnapshot>> result;
    for (const auto& s : m_snapshots)
        result.emplace_back(shared_from_this(), s.get());
    return result;
}

// The snapshot is matched by address, so it must be one of this mixer's own objects, not a copy.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    assert(&snapshot.Mixer() == this && "snapshot belongs to another mixer");
    for (size_t i = 0; i < m_snapshots.size(); ++i) {
        if (m_snapshots[i].get() == &snapshot)
            m_target = static_cast<int>(i);
    }
    // Blending starts from the volumes as they stand, so interrupting a transition causes no jump.
    // Going 1 to 0 and turned back at 0.4, a group rises from 0.4.
    m_from = m_current;
    m_elapsed = 0.0f;
    // Zero, negative and NaN times all become 0, which applies the snapshot right here; Update
    // would not, as it returns early when no time is left to run.
    m_duration = seconds > 0.0f ? seconds : 0.0f;
    if (m_duration == 0.0f)
        m_current = snapshot.Volumes();
}

void AudioMixer::Update(float seconds) {
    if (!IsTransitioning())
        return;
    m_elapsed += seconds;
    const std::vector<float>& to = m_snapshots[m_target]->Volumes();
    // Dividing only while elapsed is below duration rules out a zero divisor, and a long frame
    // that overshoots is held at 1. From 1.0 to 0.0 over 2 s, 0.5 s in gives t = 0.25 and a volume
    // of 0.75.
    float t = m_elapsed >= m_duration ? 1.0f : m_elapsed / m_duration;
    // Each step is computed from m_from, not from the previous m_current, which keeps the fade
    // linear whatever the frame lengths.
    for (size_t i = 0; i < m_current.size(); ++i)
        m_current[i] = m_from[i] + (to[i] - m_from[i]) * t;
}

float AudioMixer::GroupVolume(int index) const {
    assert(index >= 0 && index < GroupCount() && "mixer group index out of range");
    return m_current[index];
}

// Walks from the group up to the root, whose parent index of -1 ends the loop. Music at 0.8 under
// Master at 0.5 gives 0.4, and a group at 0 silences everything below it. Nothing is stored, so a
// call during a transition sees the blended values.
float AudioMixer::EffectiveVolume(int index) const {
    float volume = 1.0f;
    for (int i = index; i >= 0; i = m_groups[i]->ParentIndex())
        volume *= GroupVolume(i);
    return volume;
}

}  // namespace engine
