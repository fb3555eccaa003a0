/*
 * Turns a JSON object of named sounds into a table that Find looks up. LoadAsset goes through the
 * asset cache, parses the file and hands each entry to ReadSound. A malformed entry fails the
 * whole load, while a clip that cannot be loaded costs only that variant.
 */
#include "game/race/RaceSounds.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

using namespace engine;

// LoadAsset warns only about names in this list, so a new name constant needs adding here too.
const std::vector<std::string>& RaceSounds::Names() {
    static const std::vector<std::string> names = {
        COUNTDOWN_BEEP, COUNTDOWN_GO,    FOOTSTEP,         WHOOSH,      CRUSHER_SLAM,
        FAN_GUST,       BREAKABLE_SMASH, PICKUP_TAKEN,     EXPLOSION,   RESPAWN,
        BUBBLE_POP,     LEVEL_COMPLETE,  LEVEL_UP_FANFARE, BUTTON_CLICK};
    return names;
}

namespace {
/// Reads one entry; false with error naming the field.
bool ReadSound(const std::string& path, const std::string& name, const nlohmann::json& j,
               RaceSound& out, std::string& error) {
    const std::string where = path + ": \"" + name + "\"";
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    // Unknown fields are refused, so a misspelt "pitchjitter" fails the load instead of quietly
    // leaving the default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "clips" && it.key() != "volume" && it.key() != "pitchJitter" &&
            it.key() != "volumeJitter") {
            error = where + ": unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    // The contains test comes first because operator[] on a const json object requires the key to
    // exist.
    if (!j.contains("clips") || !j["clips"].is_array() || j["clips"].empty()) {
        error = where + ".clips must be a list of one or more sound files";
        return false;
    }
    for (const auto& c : j["clips"]) {
        if (!c.is_string()) {
            error = where + ".clips must hold file names";
            return false;
        }
        // All clips may fail and ReadSound still succeeds; LoadAsset then drops the entry.
        if (Result<std::shared_ptr<AudioClip>> clip = AudioClip::LoadAsset(c.get<std::string>()))
            out.clips.push_back(std::move(*clip));
        else
            Log::Warning(where + ": " + clip.Error() + "; that variant is left out", path);
    }
    // A missing key keeps RaceSound's default and counts as success. Numbers out of range are
    // clamped, not refused: a volume of 1.5 becomes 1.
    auto number = [&](const char* key, float lo, float hi, float& value) {
        if (!j.contains(key))
            return true;
        if (!j[key].is_number()) {
            error = where + "." + key + " must be a number";
            return false;
        }
        value = std::clamp(j[key].get<float>(), lo, hi);
        return true;
    };
    return number("volume", 0.0f, 1.0f, out.volume) &&
           number("pitchJitter", 0.0f, 0.5f, out.pitchJitter) &&
           number("volumeJitter", 0.0f, 0.5f, out.volumeJitter);
}
}  // namespace

Result<std::shared_ptr<RaceSounds>> RaceSounds::LoadAsset(const std::string& path) {
    // The engine's one asset cache: keyed by the resolved file and emptied by an engine reset,
    // so a test or a second run that points the assets elsewhere reads its own file.
    return AssetCache<RaceSounds>::Get(path, [](const std::string& file, std::string& err) {
        std::shared_ptr<RaceSounds> none;
        Result<nlohmann::json> json = Assets::ReadJson(file);
        if (!json) {
            err = json.Error();
            return none;
        }
        if (!json->is_object()) {
            err = file + ": not a JSON object of named sounds";
            return none;
        }
        auto sounds = std::make_shared<RaceSounds>();
        for (auto it = json->begin(); it != json->end(); ++it) {
            RaceSound sound;
            if (!ReadSound(file, it.key(), it.value(), sound, err))
                return none;
            if (!sound.clips.empty())
                sounds->m_sounds[it.key()] = std::move(sound);
        }
        // Runs once the table is filled, so it also catches entries dropped for having no clips.
        // The load still succeeds.
        for (const std::string& name : Names())
            if (!sounds->Find(name))
                Log::Warning("no sound \"" + name + "\": that moment stays silent", file);
        return sounds;
    });
}

// The pointer leads into this object's own map, so it must not outlive the RaceSounds.
const RaceSound* RaceSounds::Find(const std::string& name) const {
    auto it = m_sounds.find(name);
    return it == m_sounds.end() ? nullptr : &it->second;
}
