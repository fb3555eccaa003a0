#pragma once
// The audio kit's manager: one channel per mixer group (0 master, 1 music, 2
// effects, in the mixer's group order), a temporary one-shot for any other
// channel index, and the player's music and effects switches, which pick one of
// four mixer snapshots and are kept in the typed save data ("MUSIC_ENABLED",
// "SFX_ENABLED").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "game/services/audio/AudioClipReference.h"
#include "game/services/audio/AudioSoundList.h"

namespace TBAudio {

class AudioChannel;

/// Sounds and music on the mixer's channels.
class AudioManager {
public:
    /// Where the manager's mixer, snapshots and sound list come from (the scene's
    /// AudioInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<engine::AudioMixer> GetAudioMixer() = 0;
        virtual std::shared_ptr<const engine::AudioMixerSnapshot> GetAllSnapshot() = 0;
        virtual std::shared_ptr<const engine::AudioMixerSnapshot> GetNoneSnapshot() = 0;
        virtual std::shared_ptr<const engine::AudioMixerSnapshot> GetMusicSnapshot() = 0;
        virtual std::shared_ptr<const engine::AudioMixerSnapshot> GetSFXSnapshot() = 0;
        virtual std::shared_ptr<AudioSoundList> GetAudioSoundList() = 0;
    };

    static constexpr int CHANNEL_ONESHOT = -1;
    static constexpr int CHANNEL_MASTER = 0;
    static constexpr int CHANNEL_MUSIC = 1;
    static constexpr int CHANNEL_SFX = 2;
    static constexpr const char* KEY_MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr const char* KEY_SFX_ENABLED = "SFX_ENABLED";

    /// Creates a channel per mixer group, reads the two switches and applies
    /// them. Without a delegate there are no channels and the switches are
    /// neither read nor applied.
    void Initialise(IDelegate* del);

    /// The music switch.
    bool MusicEnabled() const { return m_musicEnabled; }
    /// Sets, applies and stores the music switch.
    void SetMusicEnabled(bool enabled);
    /// The same as SetMusicEnabled.
    void SetMusicEnable(bool enable) { SetMusicEnabled(enable); }
    /// The effects switch.
    bool SFXEnabled() const { return m_sfxEnabled; }
    /// Sets, applies and stores the effects switch.
    void SetSFXEnabled(bool enabled);
    /// The delegate's sound list (nullptr without one).
    std::shared_ptr<AudioSoundList> GetAudioSoundList() const;

    /// Plays clipRef on channel (see AudioChannel::Play); an index outside the
    /// channels plays it once at the origin instead, the other arguments unused.
    void Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force,
              bool looping, std::function<void()> callback, float pitch);
    /// Overlays clip on channel; an invalid channel plays it once at the origin.
    void PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch);
    /// Plays clip once on a temporary source at full volume (the reference's
    /// volume unused).
    void PlayClipAtPoint(const AudioClipReference& clip, const engine::Vector3& position);
    /// Stops a channel; an invalid index does nothing.
    void Stop(int channel);
    /// Sets a channel's loop flag (the index must be valid).
    void SetLooping(int channel, bool looping);
    /// The channel (the index must be valid).
    AudioChannel* GetChannel(int channel) const;
    /// The channel's audio source (the index must be valid).
    engine::AudioSource* GetAudioSourceForChannel(int channel) const;
    /// Sets a channel source's volume at once (time ≤ 0) or fades it over time
    /// seconds on the shared sequence runner.
    void SetChannelVolumeInTime(int channel, float volume, float time);
    /// Forwards to the channel's Pause.
    void PauseChannel(int channel, float time);
    /// Forwards to the channel's Unpause.
    void UnpauseChannel(int channel, float time);
    /// Silences everything at once (the none snapshot) while an advert plays.
    void MuteForAds();
    /// An advert starts: mute.
    void HandleAdStartedShow() { MuteForAds(); }
    /// An advert was shown: the switches' snapshot again.
    void HandleAdShown(const std::string& placement);
    /// An advert failed to show: the switches' snapshot again.
    void HandleAdFailedShow() { UpdateChannels(); }
    /// Number of channels.
    int ChannelCount() const { return int(m_channels.size()); }

private:
    IDelegate* Delegate() const;
    void PopulateChannels();
    void UpdateChannels();
    void SaveAudioSettings();
    bool ValidChannel(int channel) const {
        return channel >= 0 && channel < int(m_channels.size());
    }

    IDelegate* m_delegate = nullptr;
    /// Set when the delegate is a scene component: it reads as missing once that
    /// is destroyed.
    engine::Ref<engine::Object> m_delegateObject;
    std::vector<engine::Ref<AudioChannel>> m_channels;
    float m_musicPausePosition = 0.0f;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    int32_t m_oneShotIndex = 0;
};

}  // namespace TBAudio
