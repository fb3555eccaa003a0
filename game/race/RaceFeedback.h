#pragma once
// What the player hears and feels of a race, and the flourishes that give its big moments
// weight: the music (the menu loop on the start and level-up screens, the race loop from the
// countdown to the finish), the sound effects placed around the camera, the haptic buzzes, the
// explosion's flash, puff and camera shake and the dust under long legs. It listens to the
// race's moments (RaceEvents) and the course's (CourseEvents: crushers, fans, breakables,
// pickups, shoves), and watches the moving hazards for close passes (HazardWhooshes). The
// bursts of breakables and pickups are the course's own effect templates.
//
// Nothing here may change the race: sounds and particles draw from their own random streams,
// the music and effects play on mixer voices that are no scene objects, and the effects'
// objects carry the presentation tag, which keeps them out of the race's state hash. The
// player's switches act where they always did: the music and effects switches pick a mixer
// snapshot that silences their groups, and the haptics switch is read by the haptics service.
//
// Plain button clicks are its own only where the kit's automatic click sound does not run.
// Every sound started is counted by name for the end-of-run report ("sounds").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/EffectRandom.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CoreCallback.h"
#include "game/race/HazardWhooshes.h"
#include "game/race/MusicPlayer.h"
#include "game/race/RaceSounds.h"
#include "game/race/SoundPlacement.h"
#include "game/services/haptics/HapticType.h"

class Giraffe;

/// The race's sound, music, haptics and effects.
class RaceFeedback : public engine::Component {
public:
    using HapticType = TBHaptics::Haptics::HapticType;
    /// Seconds after the player's finish before the menu loop comes in (the jingle's length).
    static constexpr float FINISH_JINGLE_SECONDS = 1.5f;
    /// Which music loop plays.
    enum class Music { NONE = 0, MENU = 1, RACE = 2 };

    static void Reflect(engine::TypeBuilder<RaceFeedback>& t);
    RaceFeedback();
    ~RaceFeedback() override;

    /// The live feedback service, or nullptr (hazards call it through here).
    static RaceFeedback* Instance() { return s_instance.Get(); }

    // ---- sounds and buzzes -------------------------------------------------------------------
    /// Plays a named effect at a world position, quieter with distance from the camera and
    /// panned to its side; volume and pitch scale the sound's own. True when it started.
    bool PlaySoundAt(const std::string& name, const engine::Vector3& position, float volume = 1.0f,
                     float pitch = 1.0f);
    /// Plays a named effect as it is, centred (the countdown, the UI, jingles).
    bool PlaySound(const std::string& name, float volume = 1.0f, float pitch = 1.0f);
    /// One haptic feedback through the services facade (which honours the player's switch).
    void Haptic(HapticType type);
    /// Sounds started so far by name.
    const std::map<std::string, int>& SoundsStarted() const { return m_soundsStarted; }
    /// The music loop asked for now.
    Music CurrentMusic() const { return m_music; }

    // ---- the race's moments ------------------------------------------------------------------
    void OnFootfall(Giraffe& giraffe, const engine::Vector3& footPosition);
    void OnExploded(Giraffe& giraffe);
    void OnRespawned(Giraffe& giraffe);
    void OnBubbleBurst(Giraffe& giraffe, const engine::Vector3& position);
    /// 3, 2, 1, then 0 for GO.
    void OnCountdown(int step);

    // ---- the hazards' moments ----------------------------------------------------------------
    /// A crusher came down at the position.
    void OnCrusherSlam(const engine::Vector3& position);
    /// A fan started blowing at the position.
    void OnFanStarted(const engine::Vector3& position);
    /// A breakable burst at the position.
    void OnBreakableBurst(const engine::Vector3& position);
    /// A breakable took a knock and held, at the position.
    void OnBreakableHit(const engine::Vector3& position);
    /// A racer's foot smashed a breakable.
    void OnBreakableSmashedBy(Giraffe& giraffe);
    /// A racer took a pickup at the position.
    void OnPickupTaken(const engine::Vector3& position, Giraffe* taker);
    /// A hazard shoved a racer.
    void OnRacerShoved(Giraffe& giraffe);
    /// A swinging or sweeping hazard went past close by at a speed (world units per second).
    void OnHazardPassing(const engine::Vector3& position, float speed);

    void OnEnable();
    void OnDisable();
    void Update();

    // ---- designer fields ---------------------------------------------------------------------
    /// The named effects.
    std::string m_soundsAsset = "data/RaceSounds.json";
    /// The bright flash at an explosion.
    engine::Ref<engine::ParticleSystem> m_explosionFlash;
    /// The smoke and sparks of an explosion.
    engine::Ref<engine::ParticleSystem> m_explosionPuff;
    /// The dust under a long-legged footfall.
    engine::Ref<engine::ParticleSystem> m_footDust;
    /// Camera shake of the player's own explosion: world units and seconds.
    float m_explosionShakeIntensity = 3.0f;
    float m_explosionShakeTime = 0.45f;
    /// Legs at least this long (world units) raise dust when they land at speed.
    float m_dustMinLegLength = 32.0f;
    /// Opponents' footsteps are this much quieter than the player's, before distance.
    float m_opponentFootstepVolume = 0.55f;
    /// Seconds between two shove buzzes: a racer pressed along a sweeper touches it often.
    float m_shoveHapticInterval = 0.5f;
    /// Distance attenuation and pan of placed sounds: what is in front of the camera is panned by
    /// where it is on the screen, up to m_maxPan at the screen's edges.
    float m_referenceDistance = 140.0f;
    float m_farDistance = 1400.0f;
    float m_maxPan = 0.8f;
    /// Footsteps come from the player's racer and the racers within this distance of it (world
    /// units); far ones would only add to a patter that hides what matters.
    float m_footstepNearDistance = 160.0f;
    /// Footsteps started a second, at most, in the long run (a few may come closer together).
    float m_footstepsPerSecond = 9.0f;
    /// Footsteps sounding at once, at most.
    int m_maxFootstepVoices = 3;
    /// For this long after another effect starts, footsteps play at m_duckedFootstepVolume of
    /// their level: the event is heard over them.
    float m_duckSeconds = 0.4f;
    float m_duckedFootstepVolume = 0.35f;

private:
    bool StartVoice(const std::string& name, float volume, float pitch, float pan);
    /// True when a footstep of the racer may sound now (near the player, within the budget of
    /// steps a second and of voices at once); takes its share of the budget when it may.
    bool TakeFootstep(const Giraffe& giraffe, const engine::Vector3& footPosition);
    void Count(const std::string& name);
    /// Subscribes handler(*this, args...) to a static callback list until Unsubscribe.
    template <class... A, class F>
    void Listen(TBCore::Events::CoreCallback<A...>& callback, F handler);
    void Subscribe();
    void Unsubscribe();
    void UpdateWhooshes();
    void UpdateMusic();
    void UpdateButtonClicks();
    Music WantedMusic() const;
    void Emit(engine::ParticleSystem* system, const engine::Vector3& position, int count,
              float sizeScale = 1.0f);
    std::shared_ptr<engine::AudioMixerGroup> Group(int channel) const;
    std::shared_ptr<RaceSounds> Sounds();

    static inline engine::Ref<RaceFeedback> s_instance;

    std::shared_ptr<RaceSounds> m_sounds;
    bool m_soundsLoaded = false;
    MusicPlayer m_musicPlayer;
    Music m_music = Music::NONE;
    bool m_levelUpShown = false;
    bool m_countdownHeard = false;  ///< the count of this pre-race has begun
    float m_sinceFinish = 0.0f;     ///< seconds since the player's racer finished
    engine::EffectRandom m_random{0x51F15EEDu};
    std::map<std::string, int> m_soundsStarted;
    std::map<std::string, int> m_lastClip;  ///< variant each sound played last
    float m_clock = 0.0f;                   ///< seconds of game time the feedback has run
    float m_lastVoiceSeconds = 0.0f;        ///< length of the voice started last, as pitched
    float m_footstepBudget = 2.0f;          ///< footsteps that may start now (refilled in time)
    std::vector<float> m_footstepEnds;      ///< when each sounding footstep ends (m_clock)
    float m_duckUntil = -1.0f;              ///< footsteps are ducked until then (m_clock)
    std::vector<std::function<void()>> m_unsubscribe;
    HazardWhooshes m_whooshes;
    float m_sinceShoveHaptic = 1e9f;
};
