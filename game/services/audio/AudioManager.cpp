/*
 * Turns play, volume and pause requests into calls on one AudioChannel per mixer group, and the
 * two player switches into a mixer snapshot. Initialise comes first: it keeps the delegate, builds
 * the channels from its mixer, reads the switches from the save data and applies them. A later
 * switch change is applied through UpdateChannels and then written back. Channels are held by
 * references that read as null once the object is destroyed, so they are looked up again at each
 * use.
 */
#include "game/services/audio/AudioManager.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/services/SequenceRunner.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioChannel.h"

namespace TBAudio {
namespace {

// Advances once per frame as a coroutine, starting from the volume the source has when the fade
// begins. The reference is resolved again after each wait because the source may be destroyed
// between frames; the fade then simply ends.
engine::Sequence FadeSource(engine::Ref<engine::AudioSource> sourceRef, float volume, float time) {
    engine::AudioSource* source = sourceRef.Get();
    if (!source)
        co_return;
    const float initial = source->Volume();
    float timer = 0.0f;
    while (timer < time) {
        timer += engine::Time::DeltaTime();
        if (!(source = sourceRef.Get()))
            co_return;
        // The minimum caps the last step: fading from 1 to 0 over 0.5 s, a timer of 0.125 gives
        // 0.75, while a timer of 0.52 counts as 1 and gives 0.
        source->SetVolume(engine::Mathf::Lerp(initial, volume, std::min(timer / time, 1.0f)));
        co_await engine::NextFrame();
    }
    if ((source = sourceRef.Get()))
        source->SetVolume(volume);
}

}  // namespace

AudioManager::IDelegate* AudioManager::Delegate() const {
    // A non-zero generation means the delegate was an engine object; once that is destroyed,
    // m_delegate dangles and must not be returned. Any other delegate leaves the reference unset
    // and is returned as it is, so it has to outlive its use here.
    if (m_delegateObject.Handle().generation != 0 && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void AudioManager::Initialise(IDelegate* del) {
    m_delegate = del;
    m_delegateObject = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(del));
    if (!del)
        return;
    PopulateChannels();
    if (TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core()) {
        m_musicEnabled = core->GetBool(KEY_MUSIC_ENABLED, true);
        m_sfxEnabled = core->GetBool(KEY_SFX_ENABLED, true);
    }
    // Has to follow the reads above, since the switches choose the snapshot.
    UpdateChannels();
}

void AudioManager::PopulateChannels() {
    m_channels.clear();
    std::shared_ptr<engine::AudioMixer> mixer = Delegate() ? Delegate()->GetAudioMixer() : nullptr;
    if (!mixer) {
        engine::Log::Error("the audio interface has no mixer; every sound plays as a one-shot",
                           "AudioManager");
        return;
    }
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> groups = mixer->FindMatchingGroups("");
    for (size_t i = 0; i < groups.size(); ++i) {
        std::string name = groups[i]->Name() + " Channel (" + std::to_string(i) + ")";
        engine::GameObject* go = engine::GameObject::Create(std::move(name));
        auto* channel = go->AddComponent<AudioChannel>();
        engine::SceneManager::DontDestroyOnLoad(go);
        channel->Init(groups[i]);
        // The position in m_channels is the channel number callers pass, so the mixer's group
        // order has to match CHANNEL_MASTER, CHANNEL_MUSIC and CHANNEL_SFX.
        m_channels.emplace_back(channel);
    }
}

void AudioManager::UpdateChannels() {
    IDelegate* del = Delegate();
    if (!del)
        return;
    // With music off and effects on, for example, the outer test picks the second row and the
    // inner one the effects snapshot.
    std::shared_ptr<const engine::AudioMixerSnapshot> snapshot =
        m_musicEnabled ? (m_sfxEnabled ? del->GetAllSnapshot() : del->GetMusicSnapshot())
                       : (m_sfxEnabled ? del->GetSFXSnapshot() : del->GetNoneSnapshot());
    if (!snapshot) {
        engine::Log::Error(
            "the audio interface lacks the snapshot for these music "
            "and effects switches",
            "AudioManager");
        return;
    }
    snapshot->TransitionTo(0.0f);
}

void AudioManager::SaveAudioSettings() {
    if (TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core()) {
        core->SetBool(KEY_MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(KEY_SFX_ENABLED, m_sfxEnabled);
    }
}

void AudioManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
}

std::shared_ptr<AudioSoundList> AudioManager::GetAudioSoundList() const {
    IDelegate* del = Delegate();
    return del ? del->GetAudioSoundList() : nullptr;
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force,
                        bool looping, std::function<void()> callback, float pitch) {
    // The range test precedes the indexing, so CHANNEL_ONESHOT (-1) ends in the fallback below, as
    // does a valid index whose channel object is gone.
    AudioChannel* target = ValidChannel(channel) ? m_channels[size_t(channel)].Get() : nullptr;
    if (!target) {
        PlayClipAtPoint(clipRef, engine::Vector3(0.0f));
        return;
    }
    target->Play(clipRef, delay, force, looping, std::move(callback), pitch);
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume,
                               float pitch) {
    AudioChannel* target = ValidChannel(channel) ? m_channels[size_t(channel)].Get() : nullptr;
    if (!target) {
        PlayClipAtPoint(clip, engine::Vector3(0.0f));
        return;
    }
    target->PlayOneShot(clip, volume, pitch);
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip,
                                   const engine::Vector3& position) {
    if (!clip.audioClip)
        return;
    engine::AudioSource::PlayClipAtPoint(clip.audioClip, position, 1.0f);
}

void AudioManager::Stop(int channel) {
    if (!ValidChannel(channel))
        return;
    if (AudioChannel* c = m_channels[size_t(channel)].Get())
        c->Stop();
}

AudioChannel* AudioManager::GetChannel(int channel) const {
    // States the caller's duty to pass a valid index. A null result means something else, that the
    // channel object is gone, which is why the callers here test the pointer.
    assert(ValidChannel(channel) && "audio channel index out of range");
    return m_channels[size_t(channel)].Get();
}

engine::AudioSource* AudioManager::GetAudioSourceForChannel(int channel) const {
    AudioChannel* c = GetChannel(channel);
    return c ? c->GetAudioSource() : nullptr;
}

void AudioManager::SetLooping(int channel, bool looping) {
    if (AudioChannel* c = GetChannel(channel))
        c->SetLooping(looping);
}

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    engine::AudioSource* source = GetAudioSourceForChannel(channel);
    if (!source)
        return;
    if (time <= 0.0f) {
        source->SetVolume(volume);
        return;
    }
    if (TBCore::SequenceRunner* runner = TBCore::SequenceRunner::Instance())
        runner->StartSequence(FadeSource(engine::Ref<engine::AudioSource>(source), volume, time));
}

void AudioManager::PauseChannel(int channel, float time) {
    if (AudioChannel* c = GetChannel(channel))
        c->Pause(time);
}

void AudioManager::UnpauseChannel(int channel, float time) {
    if (AudioChannel* c = GetChannel(channel))
        c->Unpause(time);
}

// Leaves m_musicEnabled and m_sfxEnabled untouched, so UpdateChannels can bring back the player's
// choice after the advert.
void AudioManager::MuteForAds() {
    IDelegate* del = Delegate();
    if (!del)
        return;
    if (std::shared_ptr<const engine::AudioMixerSnapshot> none = del->GetNoneSnapshot())
        none->TransitionTo(0.0f);
}

void AudioManager::HandleAdShown(const std::string&) {
    UpdateChannels();
}

}  // namespace TBAudio
