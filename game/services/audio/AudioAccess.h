#pragma once
// The hub's access to the audio manager. Every call does nothing (reads: the
// default) when the start-up made no manager.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/services/audio/AudioClipReference.h"

namespace TBAudio {
class AudioManager;
class AudioSoundList;
}  // namespace TBAudio

namespace TBCore {

/// Forwards to the audio manager.
class AudioAccess {
public:
    /// Access to manager.
    explicit AudioAccess(std::shared_ptr<TBAudio::AudioManager> manager)
        : m_audioManager(std::move(manager)) {}
    /// The manager's Play (the facade's defaults differ from PlayMusic's).
    void PlaySFX(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                 bool looping, std::function<void()> callback, int channel, float pitch);
    /// The manager's Play.
    void PlayMusic(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                   bool looping, std::function<void()> callback, int channel, float pitch);
    /// The manager's PlayOneShot.
    void PlayOneShotSFX(const TBAudio::AudioClipReference& clip, float volume, int channel,
                        float pitch);
    /// Stops a channel.
    void Stop(int channel);
    /// The named sounds (nullptr without them).
    std::shared_ptr<TBAudio::AudioSoundList> AudioSoundList() const;
    /// The effects switch (true without a manager).
    bool SFXEnabled() const;
    /// Sets, applies and stores the effects switch.
    void SetSFXEnabled(bool enabled);
    /// The music switch (true without a manager).
    bool MusicEnabled() const;
    /// Sets, applies and stores the music switch.
    void SetMusicEnabled(bool enabled);
    /// The manager (nullptr when the start-up had none).
    TBAudio::AudioManager* Manager() const { return m_audioManager.get(); }

private:
    std::shared_ptr<TBAudio::AudioManager> m_audioManager;
};

}  // namespace TBCore
