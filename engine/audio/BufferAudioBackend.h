#pragma once
// A back-end without a device: it paces mixing by frame time, so sounds start, end and loop as
// they would on a device, and keeps the mixed samples when asked to (tests read them back).
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Device-less output paced by frame time; optionally keeps what it is given.
class BufferAudioBackend : public AudioBackend {
public:
    /// A back-end at `frequency` Hz that keeps its samples when `capture` is true.
    explicit BufferAudioBackend(int frequency = 44100, bool capture = true)
        : m_frequency(frequency), m_capture(capture) {}

    /// The rate given at construction.
    int Frequency() const override { return m_frequency; }
    /// Always false: nothing is heard.
    bool HasDevice() const override { return false; }
    /// Frame time × rate, carrying the fraction of a frame to the next call.
    int FramesWanted(float seconds) override;
    /// True when capturing: a dropping back-end lets the mix be skipped.
    bool KeepsSamples() const override { return m_capture; }
    /// Appends the frames (clipped to [-1, 1]) when capturing, else drops them.
    void Submit(const float* samples, int frames) override;

    /// Every kept sample, interleaved stereo.
    const std::vector<float>& Samples() const { return m_samples; }
    /// Number of kept frames.
    int FrameCount() const { return static_cast<int>(m_samples.size() / 2); }
    /// Forgets the kept samples.
    void Clear() { m_samples.clear(); }

private:
    int m_frequency;
    bool m_capture;
    double m_owed = 0.0;
    std::vector<float> m_samples;
};

}  // namespace engine
