#pragma once
// A sound emitter on a scene object: one main clip (Play, with an optional delay, looping or
// not) plus any number of one-shot overlays, all at the source's volume and pitch and routed
// into one mixer group. Sound is not placed in space by the source itself: the game places what
// it plays with a volume and a stereo balance worked out from the camera.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixingCore.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// Plays clips into the mixer. Disabled or inactive sources are silent.
class AudioSource : public Component {
public:
    /// Rate that delays in samples are counted at: Play(44100) starts one second later.
    static constexpr int DELAY_SAMPLE_RATE = 44100;

    static void Reflect(TypeBuilder<AudioSource>& t);

    /// Plays `clip` once at full volume on a temporary source that goes away when the clip ends.
    /// `position` is accepted for the callers' sake; sound is not placed in space.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1.0f);

    /// Starts the clip from its beginning `delaySamples` samples (at 44100 Hz) from now,
    /// replacing the main clip if one plays; a paused source resumes. No clip: nothing.
    void Play(uint64_t delaySamples = 0);
    /// Starts the clip `seconds` from now.
    void PlayDelayed(float seconds);
    /// Overlays `clip` once at `volumeScale` × the source volume; earlier sounds go on.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the main clip and every overlay.
    void Stop();
    /// Holds every sound of the source where it is.
    void Pause();
    /// Goes on from where Pause held it.
    void UnPause();
    /// True while a sound of the source plays or waits for its delayed start (not while paused).
    bool IsPlaying() const;
    /// Position in the main clip, seconds.
    float Time() const;

    /// The main clip.
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    /// Volume in [0, 1].
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// Playback rate: 2 plays an octave higher in half the time. In [0, 3].
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    /// Stereo balance in [-1, 1] (-1 left only, 0 centred, 1 right only).
    float PanStereo() const { return m_panStereo; }
    void SetPanStereo(float pan);
    /// Whether the main clip starts over at its end.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    /// The mixer group the source plays into (nullptr: straight to the output).
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const {
        return m_outputAudioMixerGroup;
    }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    /// Whether the clip starts when the source is enabled.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Pushes the fields to the mixing core (the audio system does this every frame, so fields
    /// written by animation or reflection take effect).
    void SyncToCore();

    /// Takes a source state in the mixing core and pushes the designer fields to it.
    void Awake();
    /// Plays the clip when m_playOnAwake is set.
    void OnEnable();
    /// Stops every sound of the source.
    void OnDisable();
    /// Gives the source state back to the mixing core.
    void OnDestroy();

    // Designer fields (scene and template files, copies, animation); see the accessors above.

    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<AudioMixerGroup> m_outputAudioMixerGroup;
    bool m_playOnAwake = true;
    bool m_loop = false;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    float m_panStereo = 0.0f;

private:
    bool CanPlay(const char* what) const;
    AudioMixingCore::SourceId m_sourceId = AudioMixingCore::NO_SOURCE;
};

}  // namespace engine
