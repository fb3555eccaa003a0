#pragma once
// The sound card through SDL's audio queue. Mixing stays on the main thread: each frame the
// queue is topped up to a little more than two frames of sound, so a frame that runs long
// plays on without a gap and latency stays near 30-50 ms.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Output to the default SDL audio device.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the default device for stereo float output at `frequency` Hz. When SDL has no
    /// usable device (no sound card, a headless machine) returns a BufferAudioBackend that drops
    /// the sound, so the game runs silently rather than failing.
    static std::unique_ptr<AudioBackend> Open(int frequency = 44100);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// The rate asked for at Open (SDL converts to the device's own).
    int Frequency() const override { return m_frequency; }
    /// Always true: an SdlAudioBackend exists only with an open device.
    bool HasDevice() const override { return true; }
    /// Frames needed to fill the device queue up to the latency target.
    int FramesWanted(float seconds) override;
    /// Clips and queues the frames; starts the device on the first call.
    void Submit(const float* samples, int frames) override;

private:
    SdlAudioBackend(unsigned int device, int frequency)
        : m_device(device), m_frequency(frequency) {}
    unsigned int m_device;
    int m_frequency;
    bool m_started = false;
    std::vector<float> m_scratch;
};

}  // namespace engine
