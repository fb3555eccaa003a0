/*
 * Connects a scene component to its source state in the shared mixing core. The fields here are
 * the master copy: SyncToCore pushes them across, and the play calls and most setters run it
 * themselves. Awake must come first, since it obtains the id that the other calls pass on; until
 * then CanPlay refuses to start a sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    ENGINE_FIELD(t, m_clip);
    ENGINE_FIELD(t, m_outputAudioMixerGroup);
    ENGINE_FIELD(t, m_playOnAwake);
    ENGINE_FIELD(t, m_loop);
    ENGINE_FIELD(t, m_volume);
    ENGINE_FIELD(t, m_pitch);
    ENGINE_FIELD(t, m_panStereo);
    t.Method("Play", &AudioSource::Play);
    t.Method("PlayDelayed", &AudioSource::PlayDelayed);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

// The id is not kept: the core frees the temporary source once its voice ends. Pitch and group
// stay at their defaults, so this sound bypasses the mixer groups.
void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& /*position*/,
                                  float volume) {
    if (!clip)
        return;
    AudioMixingCore& core = AudioSystem::Get().Core();
    AudioMixingCore::SourceId id = core.CreateSource(true);
    core.SetVolume(id, volume);
    core.Play(id, std::move(clip));
}

void AudioSource::Awake() {
    AudioSystem& system = AudioSystem::Get();
    m_sourceId = system.Core().CreateSource();
    system.Track(this);
    SyncToCore();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip)
        Play();
}

// This also drops a start still waiting on its delay and clears a pause, so enabling the source
// again does not resume the old sound.
void AudioSource::OnDisable() {
    Stop();
}

// Clearing the id turns later calls into no-ops, as SyncToCore returns early and the core finds no
// source 0.
void AudioSource::OnDestroy() {
    AudioSystem::Get().Core().DestroySource(m_sourceId);
    m_sourceId = AudioMixingCore::NO_SOURCE;
}

void AudioSource::SyncToCore() {
    if (m_sourceId == AudioMixingCore::NO_SOURCE)
        return;
    AudioMixingCore& core = AudioSystem::Get().Core();
    core.SetVolume(m_sourceId, m_volume);
    core.SetPitch(m_sourceId, m_pitch);
    core.SetLoop(m_sourceId, m_loop);
    core.SetPan(m_sourceId, m_panStereo);
    core.SetOutputGroup(m_sourceId, m_outputAudioMixerGroup);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled() && m_sourceId != AudioMixingCore::NO_SOURCE)
        return true;
    Log::Warning(std::string("cannot ") + what + " on a disabled or inactive audio source", Name());
    return false;
}

// A missing clip is tested first, so it returns without a warning. Multiplying before the one
// division keeps the conversion accurate to a whole frame, rounded down: for a 48000 Hz mix, 22050
// samples would become 24000 frames.
void AudioSource::Play(uint64_t delaySamples) {
    if (!m_clip || !CanPlay("play"))
        return;
    SyncToCore();
    // Delays are given at the reference rate; the mix may run at another.
    uint64_t frames = delaySamples * static_cast<uint64_t>(AudioSystem::OUTPUT_FREQUENCY) /
                      static_cast<uint64_t>(DELAY_SAMPLE_RATE);
    AudioSystem::Get().Core().Play(m_sourceId, m_clip, frames);
}

// Negative times count as 0, and the rest round to the nearest sample: 0.5 s becomes 22050.
void AudioSource::PlayDelayed(float seconds) {
    double samples = std::max(0.0, static_cast<double>(seconds) * DELAY_SAMPLE_RATE);
    Play(static_cast<uint64_t>(std::llround(samples)));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay("play a one-shot"))
        return;
    SyncToCore();
    AudioSystem::Get().Core().PlayOneShot(m_sourceId, std::move(clip), volumeScale);
}

// Needs no CanPlay check, which lets OnDisable use it whatever the component's state; the core
// ignores an unknown id.
void AudioSource::Stop() {
    AudioSystem::Get().Core().Stop(m_sourceId);
}
void AudioSource::Pause() {
    AudioSystem::Get().Core().Pause(m_sourceId);
}
void AudioSource::UnPause() {
    AudioSystem::Get().Core().UnPause(m_sourceId);
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Get().Core().IsPlaying(m_sourceId);
}

float AudioSource::Time() const {
    return static_cast<float>(AudioSystem::Get().Core().PlaybackTime(m_sourceId));
}

// The core clamps too, but clamping here keeps the value that Volume() reports equal to the one
// heard.
void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    SyncToCore();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::clamp(pitch, 0.0f, AudioMixingCore::MAX_PITCH);
    SyncToCore();
}

void AudioSource::SetPanStereo(float pan) {
    m_panStereo = std::clamp(pan, -1.0f, 1.0f);
    SyncToCore();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    SyncToCore();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    m_outputAudioMixerGroup = std::move(group);
    SyncToCore();
}

}  // namespace engine
