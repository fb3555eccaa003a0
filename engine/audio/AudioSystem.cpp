#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/WavFileWriter.h"

namespace engine {

// After the animation and camera systems, so a frame's sounds see its final state.
ENGINE_REGISTER_SYSTEM(AudioSystem, 900);

namespace {
// Mixing in pieces bounds the scratch buffer whatever a hitch asks for.
constexpr int MIX_BLOCK_FRAMES = 2048;
// Where the output's soft limit starts bending the mix, and how far above it the mix can go.
constexpr float LIMIT_KNEE = 0.9f;
constexpr float LIMIT_RANGE = 1.0f - LIMIT_KNEE;

/// Bends samples above the knee smoothly under full scale, so a pile of loud sounds at one
/// moment rounds off instead of clipping hard with a crack. Below the knee nothing changes.
void SoftLimit(float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const float a = std::fabs(samples[i]);
        if (a > LIMIT_KNEE)
            samples[i] = std::copysign(
                LIMIT_KNEE + LIMIT_RANGE * std::tanh((a - LIMIT_KNEE) / LIMIT_RANGE), samples[i]);
    }
}
}  // namespace

AudioSystem& AudioSystem::Get() {
    AudioSystem* system = EngineSystems::Get<AudioSystem>();
    assert(system && "the audio system is registered with the engine");
    return *system;
}

AudioSystem::AudioSystem()
    : m_core(OUTPUT_FREQUENCY),
      m_backend(std::make_unique<BufferAudioBackend>(OUTPUT_FREQUENCY, false)) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::StartRecording(const std::string& path, std::string& error) {
    StopRecording();
    auto writer = std::make_unique<WavFileWriter>(path, OUTPUT_FREQUENCY, error);
    if (!writer->IsOpen())
        return false;
    m_recording = std::move(writer);
    return true;
}

bool AudioSystem::StopRecording() {
    if (!m_recording)
        return false;
    bool written = m_recording->Close();
    m_recording.reset();
    return written;
}

std::unique_ptr<AudioBackend> AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "the audio system needs an output");
    assert(backend->Frequency() == OUTPUT_FREQUENCY && "audio output must run at the mix rate");
    std::swap(backend, m_backend);
    return backend;
}

void AudioSystem::OpenDevice() {
    SetBackend(SdlAudioBackend::Open(OUTPUT_FREQUENCY));
}

void AudioSystem::Track(AudioSource* source) {
    m_sources.emplace_back(source);
}

void AudioSystem::Advance(float seconds) {
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [](const Ref<AudioSource>& s) { return !s; }),
                    m_sources.end());
    for (const Ref<AudioSource>& s : m_sources)
        s->SyncToCore();
    AudioMixer::UpdateAll(seconds);
    int frames = m_backend->FramesWanted(seconds);
    // With nothing to hear or keep the samples (a headless run without a recording) the voices
    // are only advanced: the same blocks, so everything starts and ends where it would.
    const bool heard = m_recording != nullptr || m_backend->KeepsSamples();
    m_scratch.resize(static_cast<size_t>(MIX_BLOCK_FRAMES) * AudioMixingCore::OUTPUT_CHANNELS);
    while (frames > 0) {
        int block = std::min(frames, MIX_BLOCK_FRAMES);
        if (!heard) {
            m_core.Skip(block);
            frames -= block;
            continue;
        }
        m_core.Mix(m_scratch.data(), block);
        SoftLimit(m_scratch.data(), size_t(block) * AudioMixingCore::OUTPUT_CHANNELS);
        m_backend->Submit(m_scratch.data(), block);
        if (m_recording)
            m_recording->Write(m_scratch.data(), block);
        frames -= block;
    }
}

void AudioSystem::AfterLateUpdate(float frameSeconds) {
    Advance(frameSeconds);
}

void AudioSystem::Reset() {
    m_core.Reset();
    m_sources.clear();
}

}  // namespace engine
