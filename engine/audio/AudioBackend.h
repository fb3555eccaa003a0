#pragma once
// Where mixed sound goes: the sound card, or a buffer when there is none (CI, tests, servers).
// The audio system asks the back-end every frame how much to mix and hands it the frames.

namespace engine {

/// Receiver of the mixer's interleaved stereo float output. Main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Output sample rate, Hz.
    virtual int Frequency() const = 0;
    /// True when the output reaches a sound device.
    virtual bool HasDevice() const = 0;
    /// True when the submitted samples are heard or kept. When false the audio system advances
    /// the voices without mixing them (sounds still start and end on the same frames).
    virtual bool KeepsSamples() const { return true; }
    /// How many frames to mix now, `seconds` of frame time after the last call.
    virtual int FramesWanted(float seconds) = 0;
    /// Takes `frames` stereo frames (2 × frames floats); values beyond [-1, 1] are clipped.
    virtual void Submit(const float* samples, int frames) = 0;
};

}  // namespace engine
