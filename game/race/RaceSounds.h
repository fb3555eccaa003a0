#pragma once
// The race's sound effects by name, a data asset (data/RaceSounds.json):
//   {"Footstep": {"clips": ["audio/footstep_1.wav", "audio/footstep_2.wav"], "volume": 0.5,
//                 "pitchJitter": 0.05, "volumeJitter": 0.2}, ...}
// A sound with several clips plays one of them at random each time, never the same one twice
// running; pitchJitter and volumeJitter vary the pitch and the level by up to that fraction
// either way, so repeated sounds do not drone.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// One named effect.
struct RaceSound {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;  ///< variants, at least one
    float volume = 1.0f;                                    ///< [0, 1]
    float pitchJitter = 0.0f;                               ///< [0, 0.5]
    float volumeJitter = 0.0f;                              ///< [0, 0.5]
};

/// The named effects of the race.
class RaceSounds {
public:
    // The names the race plays; the asset supplies a sound for each.
    static constexpr const char* COUNTDOWN_BEEP = "CountdownBeep";
    static constexpr const char* COUNTDOWN_GO = "CountdownGo";
    static constexpr const char* FOOTSTEP = "Footstep";
    static constexpr const char* WHOOSH = "Whoosh";
    static constexpr const char* CRUSHER_SLAM = "CrusherSlam";
    static constexpr const char* FAN_GUST = "FanGust";
    static constexpr const char* BREAKABLE_SMASH = "BreakableSmash";
    static constexpr const char* PICKUP_TAKEN = "PickupTaken";
    static constexpr const char* EXPLOSION = "Explosion";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* BUBBLE_POP = "BubblePop";
    static constexpr const char* LEVEL_COMPLETE = "LevelComplete";
    static constexpr const char* LEVEL_UP_FANFARE = "LevelUpFanfare";
    static constexpr const char* BUTTON_CLICK = "ButtonClick";
    /// Every name above.
    static const std::vector<std::string>& Names();

    /// Loads (once per path) the asset; a failure names the file and the field when it cannot
    /// be read. A sound whose clips are all unreadable is left out, logged.
    static engine::Result<std::shared_ptr<RaceSounds>> LoadAsset(const std::string& path);
    /// The sound of that name, or nullptr.
    const RaceSound* Find(const std::string& name) const;

private:
    std::map<std::string, RaceSound> m_sounds;
};
