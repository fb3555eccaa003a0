#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/BufferAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Queue at least this long (seconds) whatever the frame rate, and never more than the cap, so a
// long hitch does not build up a backlog that plays late.
constexpr float MIN_LATENCY = 0.03f;
constexpr float MAX_LATENCY = 0.25f;
constexpr int DEVICE_BUFFER_FRAMES = 512;
}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Open(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio output (") + SDL_GetError() + "); sound is mixed silently");
        return std::make_unique<BufferAudioBackend>(frequency, false);
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Info(std::string("no audio device (") + SDL_GetError() + "); sound is mixed silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<BufferAudioBackend>(frequency, false);
    }
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(device, frequency));
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::FramesWanted(float seconds) {
    const int bytesPerFrame = static_cast<int>(sizeof(float)) * 2;
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_device)) / bytesPerFrame;
    float latency = std::clamp(2.5f * seconds, MIN_LATENCY, MAX_LATENCY);
    int target = static_cast<int>(latency * static_cast<float>(m_frequency));
    return std::max(0, target - queued);
}

void SdlAudioBackend::Submit(const float* samples, int frames) {
    if (frames <= 0)
        return;
    m_scratch.resize(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < m_scratch.size(); ++i)
        m_scratch[i] = std::clamp(samples[i], -1.0f, 1.0f);
    if (SDL_QueueAudio(m_device, m_scratch.data(),
                       static_cast<Uint32>(m_scratch.size() * sizeof(float))) != 0) {
        return;  // a lost device drops sound; the game goes on
    }
    if (!m_started) {
        SDL_PauseAudioDevice(m_device, 0);
        m_started = true;
    }
}

}  // namespace engine
