#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/audio/BufferAudioBackend.h"
#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA prints its own errors on standard error (a machine with no sound card gets a dozen lines
// about card 0 and the default PCM). They are routed into the log as info lines instead: the
// player hears about a missing device once, from the game, and --verbose still shows ALSA's
// reasons. SDL loads libasound itself, so the handler is set on the same loaded library.
void AlsaErrorToLog(const char* file, int line, const char* function, int err, const char* fmt,
                    ...) {
    if (!Log::InfoEnabled())
        return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    char where[256];
    std::snprintf(where, sizeof where, "ALSA %s:%d (%s)%s%s", file ? file : "?", line,
                  function ? function : "?", err ? ", " : "", err ? "error" : "");
    Log::Info(text, where);
}

void RouteAlsaErrors() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static bool done = false;
    if (done)
        return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib)
        return;  // no ALSA here: SDL will not use it either
    // The library stays loaded for the handler's sake.
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&AlsaErrorToLog);
}
#else
void RouteAlsaErrors() {}
#endif

constexpr const char* NO_DEVICE = "no sound device: playing silently";

// Queue at least this long (seconds) whatever the frame rate, and never more than the cap, so a
// long hitch does not build up a backlog that plays late.
constexpr float MIN_LATENCY = 0.03f;
constexpr float MAX_LATENCY = 0.25f;
constexpr int DEVICE_BUFFER_FRAMES = 512;
}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Open(int frequency) {
    RouteAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("SDL audio did not start: ") + SDL_GetError(), "SdlAudioBackend");
        Log::Warning(NO_DEVICE);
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
        Log::Info(std::string("no audio device opened: ") + SDL_GetError(), "SdlAudioBackend");
        Log::Warning(NO_DEVICE);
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
