#pragma once
// The scene's side of the audio manager: the mixer, its four snapshots and the
// sound list, set by the level designer.
#include "game/services/BaseBehaviour.h"
#include "game/services/audio/AudioManager.h"

namespace TBAudio::Interface {

/// Designer-set audio assets handed to the audio manager.
class AudioInterface final : public TBCore::BaseBehaviour, public AudioManager::IDelegate {
public:
    std::shared_ptr<engine::AudioMixer> m_audioMixer;
    std::shared_ptr<const engine::AudioMixerSnapshot> m_allSnapshot;
    std::shared_ptr<const engine::AudioMixerSnapshot> m_noneSnapshot;
    std::shared_ptr<const engine::AudioMixerSnapshot> m_musicSnapshot;
    std::shared_ptr<const engine::AudioMixerSnapshot> m_sfxSnapshot;
    std::shared_ptr<AudioSoundList> m_audioSoundList;

    static void Reflect(engine::TypeBuilder<AudioInterface>& t);

    std::shared_ptr<engine::AudioMixer> GetAudioMixer() override { return m_audioMixer; }
    std::shared_ptr<const engine::AudioMixerSnapshot> GetAllSnapshot() override {
        return m_allSnapshot;
    }
    std::shared_ptr<const engine::AudioMixerSnapshot> GetNoneSnapshot() override {
        return m_noneSnapshot;
    }
    std::shared_ptr<const engine::AudioMixerSnapshot> GetMusicSnapshot() override {
        return m_musicSnapshot;
    }
    std::shared_ptr<const engine::AudioMixerSnapshot> GetSFXSnapshot() override {
        return m_sfxSnapshot;
    }
    std::shared_ptr<AudioSoundList> GetAudioSoundList() override { return m_audioSoundList; }
};

}  // namespace TBAudio::Interface
