/*
 * Drives one audio source: it starts clips, times their end callbacks and fades the volume to
 * pause and resume. Init has to run first, as it creates the source the other methods look up;
 * without a source they leave playback alone. Callbacks and fades run as sequences spread over
 * frames, sharing the stored callback and the source's volume with the direct calls.
 */
#include "game/services/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace TBAudio {

void AudioChannel::Init(std::shared_ptr<engine::AudioMixerGroup> mixerGroup) {
    m_audioMixerGroup = std::move(mixerGroup);
    engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
    // Keeps the new source silent until Play gives it a clip.
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(m_audioMixerGroup);
    m_audioSource = engine::Ref<engine::AudioSource>(source);
}

void AudioChannel::SetLooping(bool looping) {
    if (engine::AudioSource* source = m_audioSource.Get())
        source->SetLoop(looping);
}

void AudioChannel::Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    if (!clipRef.audioClip || !source)
        return;
    // A refused call leaves everything as it was, including the callback of the clip now playing;
    // the new callback is dropped.
    if (source->IsPlaying() && !force)
        return;
    source->SetClip(clipRef.audioClip);
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    // The channel volume is read only here and when Unpause fades, so later changes don't reach a
    // playing clip. A channel at 0.5 and a clip at 0.8 give 0.4.
    source->SetVolume(m_baseVolume * clipRef.volume);
    source->SetLoop(looping);
    // The wait is the clip's plain length counted from this call, without the delay or the pitch.
    StartSequence(CallbackAfter(clipRef.audioClip->Length()));
    source->Play(delay);
}

engine::Sequence AudioChannel::CallbackAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The callback stored now, which a later Play may have replaced.
    if (m_callback)
        m_callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch) {
    engine::AudioSource* source = m_audioSource.Get();
    if (!clipRef.audioClip || !source)
        return;
    // Only the clip's own volume and the argument count: 0.5 and 0.6 give 0.3, whatever the
    // channel volume is.
    source->PlayOneShot(clipRef.audioClip, clipRef.volume * volume);
    source->SetPitch(pitch);
}

void AudioChannel::Stop() {
    if (engine::AudioSource* source = m_audioSource.Get())
        source->Stop();
}

void AudioChannel::Pause(float time) {
    // Set before any fade, so the channel reports itself as paused while it is still fading out.
    m_channelPaused = true;
    if (engine::Mathf::Approximately(time, 0.0f)) {
        if (engine::AudioSource* source = m_audioSource.Get())
            source->Pause();
        return;
    }
    StartFade(0.0f, time);
}

void AudioChannel::Unpause(float time) {
    m_channelPaused = false;
    if (engine::Mathf::Approximately(time, 0.0f)) {
        if (engine::AudioSource* source = m_audioSource.Get())
            source->UnPause();
        return;
    }
    StartFade(m_baseVolume, time);
}

void AudioChannel::StartFade(float volume, float time) {
    // Ends the running fade first; otherwise a pause and a resume would pull the same volume in
    // opposite directions on each frame.
    StopSequence(m_pauseFn);
    m_pauseFn = StartSequence(FadeTo(volume, time));
}

engine::Sequence AudioChannel::FadeTo(float target, float time) {
    // A source's volume lives in [0, 1]; a fade toward more would never arrive.
    const float volume = std::clamp(target, 0.0f, 1.0f);
    engine::AudioSource* source = m_audioSource.Get();
    if (!source)
        co_return;
    const float start = source->Volume();
    // A fade-out cut short leaves the source playing above zero, so only one that reached silence
    // needs resuming.
    if (start <= 0.0f && volume > 0.0f)
        source->UnPause();  // paused by an earlier fade
    // Volume change per second: from 0.8 to 0 over 2 seconds is 0.4, or 0.02 in a frame of 0.05
    // seconds. Pause and Unpause handle times near zero themselves, which keeps the divisor away
    // from zero.
    const float rate = std::fabs(volume - start) / time;
    // The source is looked up again after each frame, because it may have been destroyed while the
    // sequence was waiting.
    while ((source = m_audioSource.Get()) &&
           !engine::Mathf::Approximately(source->Volume(), volume)) {
        float step = rate * engine::Time::DeltaTime();
        float now = source->Volume();
        // Limits the step to the target: with 0.01 left and a step of 0.02, the volume lands on
        // the target instead of swinging around it.
        source->SetVolume(now < volume ? std::min(volume, now + step)
                                       : std::max(volume, now - step));
        co_await engine::NextFrame();
    }
    if (!source)
        co_return;
    // The loop stops when the volume is merely close, so the exact value is set here. A later
    // fade-in relies on a true 0 to know that it must resume the source.
    source->SetVolume(volume);
    if (volume <= 0.0f)
        source->Pause();
}

}  // namespace TBAudio

ENGINE_REGISTER_COMPONENT_NAMED(TBAudio::AudioChannel, AudioChannel);
