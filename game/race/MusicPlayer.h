#pragma once
// The music: one looping track at a time, changed by an equal-power crossfade between two
// voices routed into the mixer's music group (so the player's music switch, a mixer snapshot,
// silences it like any other music). A track asked for while it plays goes on undisturbed; a
// track asked for again while it fades out comes back from where it is.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixingCore.h"

/// Two crossfading music voices.
class MusicPlayer {
public:
    /// Seconds a crossfade takes.
    static constexpr float CROSSFADE_SECONDS = 1.2f;

    MusicPlayer() = default;
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    /// The group both voices play into (the mixer's music group).
    void SetGroup(std::shared_ptr<engine::AudioMixerGroup> group);
    /// Crossfades to `clip` looping at `volume`; nullptr fades the music out. Returns true when
    /// the track starts from its beginning (it was not already playing or fading).
    bool Play(std::shared_ptr<engine::AudioClip> clip, float volume);
    /// The track playing or fading in (nullptr when the music is off or fading out).
    std::shared_ptr<engine::AudioClip> Current() const {
        const Deck& d = m_decks[m_current];
        return d.rising ? d.clip : nullptr;
    }
    /// Advances the fades by `seconds`.
    void Update(float seconds);
    /// Stops both voices at once.
    void Stop();

private:
    struct Deck {
        engine::AudioMixingCore::SourceId source = engine::AudioMixingCore::NO_SOURCE;
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 0.0f;  ///< the track's own level
        float fade = 0.0f;    ///< 0 silent .. 1 full, along the equal-power curve
        bool rising = false;
    };
    engine::AudioMixingCore::SourceId Source(Deck& deck);
    void Apply(Deck& deck);

    std::shared_ptr<engine::AudioMixerGroup> m_group;
    Deck m_decks[2];
    int m_current = 0;
};
