#pragma once
// The audio pass of the frame: after the after-frame hooks it brings every audio source's
// settings to the mixing core, advances the mixers' snapshot transitions and mixes as much sound
// as the output asks for. Tests swap the output for a capturing buffer; the windowed game opens
// the sound card; headless runs advance the voices without mixing them, so sounds still start and
// end on time. A recording, when one runs, gets every frame the output gets, whichever output that
// is. The mix is softly limited on its way out: below 0.9 of full scale it passes untouched, above
// it is bent smoothly under full scale instead of clipping.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixingCore.h"
#include "engine/core/EngineSystem.h"
#include "engine/scene/Object.h"

namespace engine {

class AudioSource;
class WavFileWriter;

/// The engine's audio subsystem: one mixing core and one output.
class AudioSystem : public EngineSystem {
public:
    /// Output rate of the mix, Hz; delays in samples count at this rate.
    static constexpr int OUTPUT_FREQUENCY = 44100;

    /// The registered audio system.
    static AudioSystem& Get();

    AudioSystem();
    ~AudioSystem() override;
    /// The mixing core the sources play on.
    AudioMixingCore& Core() { return m_core; }
    /// The current output.
    AudioBackend& Backend() { return *m_backend; }
    /// Replaces the output (its rate must be OUTPUT_FREQUENCY); returns the previous one.
    std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
    /// Sends the mix to the sound card; silent (and logged as info) when none opens.
    void OpenDevice();

    /// Starts writing the final mix to a WAV file (16-bit stereo at OUTPUT_FREQUENCY), replacing
    /// a recording in progress; false with `error` naming the file when it cannot be created.
    bool StartRecording(const std::string& path, std::string& error);
    /// Ends the recording and completes its file; false when there was none or writing failed.
    bool StopRecording();
    /// True while a recording runs.
    bool IsRecording() const { return m_recording != nullptr; }

    /// Mixes `seconds` of frame time worth of output (what the frame hook does).
    void Advance(float seconds);
    /// Keeps a source's settings in step with the core every frame (AudioSource does this).
    void Track(AudioSource* source);

    /// The frame's audio pass: Advance(frameSeconds).
    void AfterLateUpdate(float frameSeconds) override;
    /// Stops every sound and forgets every source (tests, shutdown); the output and a
    /// recording stay.
    void Reset() override;

private:
    AudioMixingCore m_core;
    std::unique_ptr<AudioBackend> m_backend;
    std::unique_ptr<WavFileWriter> m_recording;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<float> m_scratch;
};

}  // namespace engine
