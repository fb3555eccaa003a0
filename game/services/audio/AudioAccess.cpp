/*
 * Passes audio calls on to the shared manager, which this access keeps alive, and turns them into
 * no-ops when there is none. The play calls also reorder their arguments, since the manager takes
 * the channel right after the clip.
 */
#include "game/services/audio/AudioAccess.h"

#include "game/services/audio/AudioManager.h"

namespace TBCore {

// Effects and music end in the same manager call; only the channel and the other arguments tell
// them apart.
void AudioAccess::PlaySFX(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                          bool looping, std::function<void()> callback, int channel, float pitch) {
    if (m_audioManager)
        m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayMusic(const TBAudio::AudioClipReference& clipRef, uint64_t delay, bool force,
                            bool looping, std::function<void()> callback, int channel,
                            float pitch) {
    if (m_audioManager)
        m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayOneShotSFX(const TBAudio::AudioClipReference& clip, float volume, int channel,
                                 float pitch) {
    // Channel and volume change places on the way to the manager. Both are numbers, so a mix-up
    // here would compile and play on the wrong channel.
    if (m_audioManager)
        m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

void AudioAccess::Stop(int channel) {
    if (m_audioManager)
        m_audioManager->Stop(channel);
}

std::shared_ptr<TBAudio::AudioSoundList> AudioAccess::AudioSoundList() const {
    return m_audioManager ? m_audioManager->GetAudioSoundList() : nullptr;
}

bool AudioAccess::SFXEnabled() const {
    // The null test comes first, so the manager is asked only when it exists, and a missing one
    // reads as switched on.
    return !m_audioManager || m_audioManager->SFXEnabled();
}
void AudioAccess::SetSFXEnabled(bool enabled) {
    if (m_audioManager)
        m_audioManager->SetSFXEnabled(enabled);
}
bool AudioAccess::MusicEnabled() const {
    return !m_audioManager || m_audioManager->MusicEnabled();
}
void AudioAccess::SetMusicEnabled(bool enabled) {
    if (m_audioManager)
        m_audioManager->SetMusicEnabled(enabled);
}

}  // namespace TBCore
