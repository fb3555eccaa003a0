#pragma once
// One channel of the audio manager: a persistent object whose audio source
// feeds one group of the mixer. It plays one clip at a time (plus one-shot
// overlays), calls back when a played clip's length has elapsed, and pauses and
// resumes with optional volume fades.
#include <functional>
#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "game/services/BaseBehaviour.h"
#include "game/services/audio/AudioClipReference.h"

namespace TBAudio {

/// A channel component.
class AudioChannel final : public TBCore::BaseBehaviour {
public:
    /// Adds the channel's audio source to this object and routes it into
    /// mixerGroup.
    void Init(std::shared_ptr<engine::AudioMixerGroup> mixerGroup);
    /// Stores the channel volume; it takes effect at the next Play and as
    /// Unpause's target.
    void SetVolume(float volume) { m_baseVolume = volume; }
    /// The channel volume.
    float GetVolume() const { return m_baseVolume; }
    /// True between Pause and Unpause.
    bool GetChannelPaused() const { return m_channelPaused; }
    /// Sets the source's loop flag.
    void SetLooping(bool looping);
    /// Plays clipRef (nothing without a clip; a busy channel only with force), at
    /// channel volume × clip volume; callback runs the clip's length after this
    /// call, whatever happens to the channel meanwhile. delay is in samples at
    /// 44100 Hz.
    void Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
              std::function<void()> callback, float pitch);
    /// Overlays clipRef at clip volume × volume (the channel volume is not
    /// applied), then sets the source's pitch.
    void PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch);
    /// Stops the source and its overlays.
    void Stop();
    /// The channel's audio source.
    engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    /// The group this channel feeds.
    const std::shared_ptr<engine::AudioMixerGroup>& GetAudioMixerGroup() const {
        return m_audioMixerGroup;
    }
    /// Pauses at once (time ≈ 0) or after fading to silence over time seconds.
    void Pause(float time);
    /// Resumes at once (time ≈ 0) or fading back to the channel volume over time
    /// seconds.
    void Unpause(float time);

private:
    engine::Sequence CallbackAfter(float seconds);
    engine::Sequence FadeTo(float volume, float time);
    void StartFade(float volume, float time);

    float m_baseVolume = 1.0f;
    engine::Ref<engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    std::shared_ptr<engine::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    engine::SequenceHandle m_pauseFn;
};

}  // namespace TBAudio
