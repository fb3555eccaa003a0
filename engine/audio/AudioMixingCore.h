#pragma once
// The software mixer under every audio source: voices reading clips at a pitch, summed into an
// interleaved stereo float buffer with their source's volume and their group's loudness. It
// knows no device: the audio system feeds its output to the sound card, tests read it directly.
// Sample-accurate by construction: a delayed start begins on the exact output frame it names.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

/// Voices and source states mixed on the main thread into a stereo float buffer.
class AudioMixingCore {
public:
    /// Handle of a source's state in the core; 0 is never a source.
    using SourceId = uint32_t;
    /// The id no source has.
    static constexpr SourceId NO_SOURCE = 0;
    /// Output is always interleaved stereo.
    static constexpr int OUTPUT_CHANNELS = 2;
    /// Voices that sound at once; past this a new voice replaces the oldest one-shot.
    static constexpr int MAX_VOICES = 64;
    /// Frames over which a volume change is ramped, so switching a snapshot does not click.
    static constexpr int DECLICK_FRAMES = 256;
    /// Highest pitch a source plays at (and 0 the lowest: playback holds still).
    static constexpr float MAX_PITCH = 3.0f;

    /// A core mixing at `outputFrequency` Hz.
    explicit AudioMixingCore(int outputFrequency = 44100);

    /// Output sample rate, Hz.
    int OutputFrequency() const { return m_frequency; }
    /// Output frames mixed since construction (the core's clock).
    uint64_t MixedFrames() const { return m_mixedFrames; }
    /// Voices currently playing or waiting for their delayed start.
    int ActiveVoiceCount() const { return static_cast<int>(m_voices.size()); }
    /// Source states alive (temporary ones included).
    int SourceCount() const { return static_cast<int>(m_sources.size()); }
    /// Forgets every source and voice. Ids are never reused, so a stale id stays harmless.
    void Reset();

    /// A new source state (volume 1, pitch 1, no loop, no group). A temporary source destroys
    /// itself once it has played and fallen silent.
    SourceId CreateSource(bool temporary = false);
    /// Stops the source's voices and forgets it. Unknown ids are ignored.
    void DestroySource(SourceId id);
    /// True while the id names a source.
    bool SourceExists(SourceId id) const { return m_sources.count(id) != 0; }

    /// Source volume, clamped to [0, 1]; applies to its playing voices at once.
    void SetVolume(SourceId id, float volume);
    /// Playback rate (2 = an octave up, half the duration), clamped to [0, MAX_PITCH].
    void SetPitch(SourceId id, float pitch);
    /// Whether the main clip starts over at its end; read live.
    void SetLoop(SourceId id, bool loop);
    /// Stereo balance in [-1, 1]: -1 only the left speaker, 0 both at full level, 1 only the
    /// right. A balance rather than a constant-power law, so centred sounds keep their level.
    void SetPan(SourceId id, float pan);
    /// Group the source plays into; nullptr plays straight to the output, past every group.
    void SetOutputGroup(SourceId id, std::shared_ptr<AudioMixerGroup> group);

    /// Starts `clip` as the source's main voice `delayFrames` output frames into the next mix,
    /// replacing a main voice already playing; resumes a paused source. Null clips are ignored.
    void Play(SourceId id, std::shared_ptr<AudioClip> clip, uint64_t delayFrames = 0);
    /// Overlays `clip` once at `volumeScale` × the source volume, beside any other voice.
    void PlayOneShot(SourceId id, std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Stops every voice of the source, one-shots included, and clears its pause.
    void Stop(SourceId id);
    /// Holds every voice of the source where it is.
    void Pause(SourceId id);
    /// Lets a paused source go on from where it was held.
    void UnPause(SourceId id);
    /// True while some voice of the source plays or waits for its start, and it is not paused.
    bool IsPlaying(SourceId id) const;
    /// True between Pause and UnPause (or Play, or Stop).
    bool IsPaused(SourceId id) const;
    /// Position of the main voice in its clip, seconds (0 when none plays).
    double PlaybackTime(SourceId id) const;

    /// Mixes `frames` stereo frames into `out` (overwritten, 2 × frames floats, not clipped)
    /// and advances every voice by that much.
    void Mix(float* out, int frames);
    /// Advances every voice by `frames` exactly as Mix would, without computing a sample: for
    /// when nothing hears or keeps the output. Voices end, loop and free their temporary
    /// sources on the same frames, so switching between the two changes no timing.
    void Skip(int frames);

private:
    struct Source {
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        bool paused = false;
        bool temporary = false;
        std::shared_ptr<AudioMixerGroup> group;
    };
    struct Voice {
        SourceId source = NO_SOURCE;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;  ///< in clip frames
        uint64_t delay = 0;     ///< output frames still to wait before sounding
        float volumeScale = 1.0f;
        float lastGain[2] = {0.0f, 0.0f};  ///< left and right gain at the end of the last mix
        bool started = false;              ///< has mixed at least one frame
        bool main = false;                 ///< the source's Play voice (else a one-shot)
        bool finished = false;
        uint64_t serial = 0;  ///< start order, to pick a voice to replace
    };

    /// What one voice does over one block, worked out once for mixing and for skipping.
    struct Block {
        int first = 0;       ///< first frame of the block the voice sounds on (after its delay)
        int64_t length = 0;  ///< clip frames
        double step = 0.0;   ///< clip frames per output frame
        bool loop = false;
        bool ramp = false;
        float target[2] = {0.0f, 0.0f};
        float rampFrom[2] = {0.0f, 0.0f};
        /// Left and right gain on the k-th sounding frame of the block.
        void GainAt(int k, float g[2]) const;
    };

    Source* Find(SourceId id);
    const Source* Find(SourceId id) const;
    Voice& AllocateVoice();
    bool BeginBlock(Voice& voice, const Source& source, int frames, Block& block);
    void MixVoice(Voice& voice, const Source& source, float* out, int frames);
    void SkipVoice(Voice& voice, const Source& source, int frames);
    void Run(float* out, int frames);
    void RemoveFinished();

    int m_frequency;
    uint64_t m_mixedFrames = 0;
    SourceId m_nextId = 1;
    uint64_t m_nextSerial = 1;
    bool m_warnedVoiceLimit = false;
    std::unordered_map<SourceId, Source> m_sources;
    std::vector<Voice> m_voices;
};

}  // namespace engine
