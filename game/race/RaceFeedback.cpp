/*
 * Turns race and course events into sounds, haptics, particles and music. Handlers subscribed on
 * enable react at the moment of an event, while Update advances the clocks, the footstep budget
 * and the music that those handlers and the per-frame checks rely on. Effects go through PlaySound
 * or PlaySoundAt into StartVoice, which picks a variant, applies jitter and ducking and starts a
 * temporary voice; music goes through its own crossfading player. Sounds for events in the world
 * are mostly placed relative to the main camera, and haptics and camera shake answer the player's
 * racer alone.
 */
#include "game/race/RaceFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/camera/CameraShake.h"
#include "game/course/Crusher.h"
#include "game/course/IntermittantFan.h"
#include "game/events/CourseEvents.h"
#include "game/events/RaceEvents.h"
#include "game/hud/AudioAutoButton.h"
#include "game/race/GameController.h"
#include "game/race/LevelUpScreen.h"
#include "game/racer/Giraffe.h"
#include "game/racer/LegLengthTables.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioChannel.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioSoundList.h"

using namespace engine;
using TBAudio::AudioManager;

namespace {
// Leg lengths between which footsteps go from a light tap to a deep thud (world units).
constexpr float SHORT_LEGS = 12.0f;
constexpr float LONG_LEGS = 150.0f;
// Below this volume a placed sound is not worth a voice.
constexpr float INAUDIBLE = 0.01f;
// An effect at least this loud ducks the footsteps (a far-off one, hardly heard, does not).
constexpr float DUCKING_LEVEL = 0.1f;
// Tag of UI controls that make no click of their own (the kit's exemption tag).
constexpr const char* NO_CLICK_TAG = "DontTriggerAutoButtonSound";

// Maps leg length linearly to 0..1 and holds it there outside the range. Legs of 81 units give (81
// - 12) / (150 - 12) = 0.5; 12 or shorter gives 0, and 150 or longer gives 1.
float LegFactor(const Giraffe& g) {
    return std::clamp((g.LegLength() - SHORT_LEGS) / (LONG_LEGS - SHORT_LEGS), 0.0f, 1.0f);
}

/// The racer's speed as a share of its top speed on its legs.
float SpeedFactor(const Giraffe& g) {
    // The top speed depends on the current leg length, so the same velocity is a different share
    // of it as the legs grow or shrink.
    const float top = g.m_maxSpeed * 1.5f * LegLengthTables::SpeedFactor(g.LegLength());
    // A top speed of zero would divide by zero, so such a racer counts as standing still. Speeds
    // beyond the top, as after a shove, are held at 1.
    return top > 0.0f ? std::clamp(Vec::Magnitude(g.Velocity()) / top, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void RaceFeedback::Reflect(TypeBuilder<RaceFeedback>& t) {
    ENGINE_FIELD(t, m_soundsAsset);
    ENGINE_FIELD(t, m_explosionFlash);
    ENGINE_FIELD(t, m_explosionPuff);
    ENGINE_FIELD(t, m_footDust);
    ENGINE_FIELD(t, m_explosionShakeIntensity);
    ENGINE_FIELD(t, m_explosionShakeTime);
    ENGINE_FIELD(t, m_dustMinLegLength);
    ENGINE_FIELD(t, m_opponentFootstepVolume);
    ENGINE_FIELD(t, m_shoveHapticInterval);
    ENGINE_FIELD(t, m_referenceDistance);
    ENGINE_FIELD(t, m_farDistance);
    ENGINE_FIELD(t, m_maxPan);
    ENGINE_FIELD(t, m_footstepNearDistance);
    ENGINE_FIELD(t, m_footstepsPerSecond);
    ENGINE_FIELD(t, m_maxFootstepVoices);
    ENGINE_FIELD(t, m_duckSeconds);
    ENGINE_FIELD(t, m_duckedFootstepVolume);
}

RaceFeedback::RaceFeedback() {
    s_instance = Ref<RaceFeedback>(this);
}

// Releases whatever is still subscribed when the component goes. After an earlier OnDisable the
// list is empty and this does nothing.
RaceFeedback::~RaceFeedback() {
    Unsubscribe();
}

// ---- lifecycle ---------------------------------------------------------------------------------

void RaceFeedback::OnEnable() {
    // Taken again here because constructing another instance claims the slot too; the one enabled
    // last holds it.
    s_instance = Ref<RaceFeedback>(this);
    Sounds();  // decoded now, not with the first footstep of a race
    Subscribe();
}

void RaceFeedback::OnDisable() {
    Unsubscribe();
    // Stopping cuts both voices without a fade. Resetting the state to NONE goes with it:
    // otherwise UpdateMusic would still see the old track as the wanted one after a re-enable and
    // start nothing.
    m_musicPlayer.Stop();
    m_music = Music::NONE;
}

// Subscribes a handler and stores the matching undo step in m_unsubscribe, so that one list can
// release callbacks of differing argument types. Handlers take the component as their first
// parameter and need no capture of it.
template <class... A, class F>
void RaceFeedback::Listen(TBCore::Events::CoreCallback<A...>& callback, F handler) {
    // The Ref is looked up on each call, so an event raised after the component is gone finds null
    // and is ignored instead of reaching a dead pointer.
    Ref<RaceFeedback> self(this);
    const uint64_t id = callback.Subscribe([self, handler](A... args) {
        if (RaceFeedback* feedback = self.Get())
            handler(*feedback, args...);
    });
    // The callback is held by reference, so it must outlive this entry. The events passed in by
    // Subscribe are static members, not objects of a scene.
    m_unsubscribe.emplace_back([&callback, id] { callback.Unsubscribe(id); });
}

void RaceFeedback::Subscribe() {
    // Clearing first keeps each event to one handler if this runs twice; a second subscription
    // would double its sounds and haptics.
    Unsubscribe();
    using F = RaceFeedback;
    Listen(RaceEvents::s_footfall, [](F& f, Giraffe& g, const Vector3& p) { f.OnFootfall(g, p); });
    Listen(RaceEvents::s_exploded, [](F& f, Giraffe& g) { f.OnExploded(g); });
    Listen(RaceEvents::s_respawned, [](F& f, Giraffe& g) { f.OnRespawned(g); });
    Listen(RaceEvents::s_bubbleBurst,
           [](F& f, Giraffe& g, const Vector3& p) { f.OnBubbleBurst(g, p); });
    Listen(RaceEvents::s_countdown, [](F& f, int step) { f.OnCountdown(step); });
    Listen(RaceEvents::s_breakableSmashed, [](F& f, Giraffe& g) { f.OnBreakableSmashedBy(g); });
    Listen(CourseEvents::s_crusherSlam,
           [](F& f, Crusher& c, float) { f.OnCrusherSlam(c.GetTransform()->Position()); });
    Listen(CourseEvents::s_fanStarted,
           [](F& f, IntermittantFan& fan) { f.OnFanStarted(fan.GetTransform()->Position()); });
    Listen(CourseEvents::s_destructibleBurst,
           [](F& f, const Vector3& p) { f.OnBreakableBurst(p); });
    Listen(CourseEvents::s_destructibleHit, [](F& f, const Vector3& p) { f.OnBreakableHit(p); });
    Listen(CourseEvents::s_pickupTaken,
           [](F& f, const Vector3& p, Giraffe* g) { f.OnPickupTaken(p, g); });
    Listen(CourseEvents::s_hazardShove, [](F& f, Giraffe& g, GameObject&) { f.OnRacerShoved(g); });
}

void RaceFeedback::Unsubscribe() {
    // Runs the stored undo steps and then empties the list, so calling this again is harmless.
    for (const auto& unsubscribe : m_unsubscribe)
        unsubscribe();
    m_unsubscribe.clear();
}

void RaceFeedback::Update() {
    // The clocks move before anything below plays a sound, since StartVoice compares m_clock with
    // the end of the ducking and TakeFootstep compares it with the ends of running footsteps.
    m_sinceShoveHaptic += Time::DeltaTime();
    m_clock += Time::DeltaTime();
    // Two steps' worth may be saved up: a racer's feet landing together both sound.
    m_footstepBudget =
        std::min(2.0f, m_footstepBudget + Time::DeltaTime() * std::max(0.0f, m_footstepsPerSecond));
    UpdateWhooshes();
    GameController* controller = GameController::Instance();
    if (!controller || controller->GetGameState() != GameController::GameState::PRE_RACE)
        m_countdownHeard = false;
    Giraffe* player = controller ? controller->PlayerGiraffe() : nullptr;
    const bool finished = player && player->GetPlayState() == Giraffe::PlayState::POST_RACE;
    // Must be brought up to date before UpdateMusic, which waits on it to bring in the menu loop.
    // It drops back to zero as soon as the player is no longer in POST_RACE, so each finish is
    // timed afresh.
    m_sinceFinish = finished ? m_sinceFinish + Time::DeltaTime() : 0.0f;
    UpdateMusic();
    UpdateButtonClicks();
    // The fanfare sounds on the change from no screen to a screen, not on each frame the screen
    // stays up. The remembered flag re-arms it once the screen has gone.
    const bool levelUp = LevelUpScreen::Live() != nullptr;
    if (levelUp && !m_levelUpShown)
        PlaySound(RaceSounds::LEVEL_UP_FANFARE);
    m_levelUpShown = levelUp;
}

// ---- sounds ------------------------------------------------------------------------------------

std::shared_ptr<RaceSounds> RaceFeedback::Sounds() {
    if (!m_soundsLoaded) {
        // Set before the load, so a failed asset is reported once and not tried again with each
        // sound. After a failure m_sounds stays null and StartVoice returns false.
        m_soundsLoaded = true;
        Result<std::shared_ptr<RaceSounds>> sounds = RaceSounds::LoadAsset(m_soundsAsset);
        if (sounds)
            m_sounds = *sounds;
        else
            Log::Error(sounds.Error() + "; the race plays no sound effects", Name());
    }
    return m_sounds;
}

std::shared_ptr<AudioMixerGroup> RaceFeedback::Group(int channel) const {
    // Each link may be missing: the audio access, its manager, the channel. Any gap gives nullptr,
    // which callers pass on as the output group.
    TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
    AudioManager* manager = audio ? audio->Manager() : nullptr;
    if (!manager || channel >= manager->ChannelCount())
        return nullptr;
    TBAudio::AudioChannel* c = manager->GetChannel(channel);
    return c ? c->GetAudioMixerGroup() : nullptr;
}

// Starts one voice of the named sound and returns whether it did. An unknown name or too low a
// level returns before the variant memory, the ducking time and the voice length are touched, so a
// rejected sound leaves no trace in them.
bool RaceFeedback::StartVoice(const std::string& name, float volume, float pitch, float pan) {
    std::shared_ptr<RaceSounds> sounds = Sounds();
    const RaceSound* sound = sounds ? sounds->Find(name) : nullptr;
    if (!sound)
        return false;
    const bool footstep = name == RaceSounds::FOOTSTEP;
    float level = sound->volume * volume;
    // Ducking is applied to a footstep as it starts; steps already sounding keep their level.
    if (footstep && m_clock < m_duckUntil)
        level *= m_duckedFootstepVolume;
    // The jitter is a share of the level: with 0.1, a level of 0.5 ends up between 0.45 and 0.55.
    // The clamp after it keeps a loud sound from passing 1.
    if (sound->volumeJitter > 0.0f)
        level *= 1.0f + m_random.Range(-sound->volumeJitter, sound->volumeJitter);
    level = std::clamp(level, 0.0f, 1.0f);
    if (level < INAUDIBLE)
        return false;
    // Another variant than last time: the same one twice running is what makes steps drum.
    const int variants = int(sound->clips.size());
    int pick = 0;
    // After the first time, the draw is from one fewer variant, and a pick at or above the last
    // one moves up by one to skip it. With three variants and 1 played last, a draw of 0 stays 0
    // and a draw of 1 becomes 2, so the others stay equally likely. A lone variant has to repeat.
    if (variants > 1) {
        auto last = m_lastClip.find(name);
        pick = m_random.Range(0, last == m_lastClip.end() ? variants : variants - 1);
        if (last != m_lastClip.end() && pick >= last->second)
            ++pick;
    }
    m_lastClip[name] = pick;
    const auto& clip = sound->clips[size_t(pick)];
    const float jitter =
        sound->pitchJitter > 0.0f ? m_random.Range(-sound->pitchJitter, sound->pitchJitter) : 0.0f;
    // The floor keeps the rate above zero, as the clip length is divided by it just below.
    const float rate = std::max(0.05f, pitch * (1.0f + jitter));
    // Length as heard, not as recorded: a 0.5 second clip at rate 0.625 lasts 0.8 seconds.
    // OnFootfall reads this right after its step starts, before another voice can overwrite it.
    m_lastVoiceSeconds = clip->Length() / rate;
    // Taking the later of the two ends means overlapping loud effects extend the ducking and do
    // not add up. Footsteps are left out, or they would duck one another.
    if (!footstep && level >= DUCKING_LEVEL)
        m_duckUntil = std::max(m_duckUntil, m_clock + m_duckSeconds);
    AudioMixingCore& core = AudioSystem::Get().Core();
    // A temporary voice of its own, so sounds overlap freely and each keeps its pan.
    AudioMixingCore::SourceId id = core.CreateSource(true);
    // Level, rate, pan and group are all set before Play, so the voice does not begin with default
    // settings.
    core.SetVolume(id, level);
    core.SetPitch(id, rate);
    core.SetPan(id, pan);
    core.SetOutputGroup(id, Group(AudioManager::CHANNEL_SFX));
    core.Play(id, clip);
    Count(name);
    return true;
}

void RaceFeedback::Count(const std::string& name) {
    // Counted twice over: in this component's own tally and in the run report. A "sounds" entry
    // just created is null, and value() on a JSON value that is not an object throws, so it is
    // made an object first.
    ++m_soundsStarted[name];
    nlohmann::json& report = RunReport::Fields()["sounds"];
    if (!report.is_object())
        report = nlohmann::json::object();
    report[name] = report.value(name, 0) + 1;
}

bool RaceFeedback::PlaySound(const std::string& name, float volume, float pitch) {
    return StartVoice(name, volume, pitch, 0.0f);
}

bool RaceFeedback::PlaySoundAt(const std::string& name, const Vector3& position, float volume,
                               float pitch) {
    // Without a main camera the placement keeps its default values and the sound is still passed
    // on to StartVoice.
    SoundPlacement placement;
    if (Camera* camera = Camera::Main()) {
        Transform* t = camera->GetTransform();
        const Vector3 listener = t->Position();
        // Past the far distance a sound is silent: a far racer's footsteps cost a subtraction,
        // not a placement, a lookup and a voice.
        const float far = std::max(m_farDistance, std::max(m_referenceDistance, 1e-3f) + 1e-3f);
        // Squared lengths are compared to spare a square root. With a far distance of 100, an
        // offset of (60, 0, 80) squares to 10000, which equals 100 * 100, so that sound is already
        // dropped.
        const Vector3 d = position - listener;
        if (Vec::Dot(d, d) >= far * far)
            return false;
        SoundPlacementSettings settings;
        settings.referenceDistance = m_referenceDistance;
        settings.farDistance = m_farDistance;
        settings.maxPan = m_maxPan;
        placement = SoundPlacement::At(listener, t->Right(), position, settings);
        // For a point in front of the camera the pan follows its place across the picture,
        // replacing the one worked out from the camera's right axis. Behind the camera a viewport
        // position means nothing, so the axis-based pan stays.
        const Vector3 seen = camera->WorldToViewportPoint(position);
        if (seen.z > 0.0f)
            placement.pan = SoundPlacement::ScreenPan(seen.x, settings);
    }
    return StartVoice(name, volume * placement.volume, pitch, placement.pan);
}

void RaceFeedback::Haptic(HapticType type) {
    Tobrin::TriggerHaptics(type);
}

// ---- music -------------------------------------------------------------------------------------

RaceFeedback::Music RaceFeedback::WantedMusic() const {
    GameController* controller = GameController::Instance();
    if (!controller)
        return Music::NONE;
    Giraffe* player = controller->PlayerGiraffe();
    // The player's own finish ends the race loop even while the controller still reports RACE, for
    // instance with opponents still running.
    const bool finished = player && player->GetPlayState() == Giraffe::PlayState::POST_RACE;
    // The race loop starts with the countdown's first beep.
    const GameController::GameState state = controller->GetGameState();
    const bool counting = m_countdownHeard && state == GameController::GameState::PRE_RACE;
    if (!finished && (counting || state == GameController::GameState::RACE))
        return Music::RACE;
    GameObject* start = controller->m_startScreen.Get();
    // The start and level-up screens bring the menu loop at once, ahead of the wait for the finish
    // jingle below.
    if (LevelUpScreen::Live() || (start && start->ActiveInHierarchy()))
        return Music::MENU;
    // The finish: the race loop gives way to the level-complete jingle, then the menu loop
    // comes in under the level-complete display.
    return finished && m_sinceFinish >= FINISH_JINGLE_SECONDS ? Music::MENU : Music::NONE;
}

void RaceFeedback::UpdateMusic() {
    const Music wanted = WantedMusic();
    // The track is looked up only when the wanted music changes. The new state is stored even if
    // no track was found, so a missing sound list is not asked again until the next change.
    if (wanted != m_music) {
        TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
        std::shared_ptr<TBAudio::AudioSoundList> list = audio ? audio->AudioSoundList() : nullptr;
        const TBAudio::AudioClipReference* track = !list                   ? nullptr
                                                   : wanted == Music::MENU ? &list->MusicMenu
                                                   : wanted == Music::RACE ? &list->MusicMain
                                                                           : nullptr;
        m_musicPlayer.SetGroup(Group(AudioManager::CHANNEL_MUSIC));
        const bool started =
            m_musicPlayer.Play(track ? track->audioClip : nullptr, track ? track->volume : 0.0f);
        if (started)
            Count(wanted == Music::MENU ? "MusicMenu" : "MusicMain");
        m_music = wanted;
    }
    // Runs each frame, changed or not, because the crossfade advances by the time given here.
    m_musicPlayer.Update(Time::DeltaTime());
}

// ---- buttons -----------------------------------------------------------------------------------

namespace {
/// True when the kit's automatic click sound is live: it gives the controls their click then.
bool KitClicksControls() {
    // Walks the root objects of the scenes and stops at the first match. This is the costly test,
    // so the caller makes it last, after the press and the selected control have been checked.
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
            if (root->GetComponentInChildren<AudioAutoButton>(false))
                return true;
    return false;
}
}  // namespace

void RaceFeedback::UpdateButtonClicks() {
    if (!Input::GetMouseButtonDown(0))
        return;
    // The click belongs to the selected control: a press with nothing selected, or with an object
    // that has no Selectable, stays silent.
    GameObject* selected = EventSystem::CurrentSelectedGameObject();
    if (!selected || !selected->GetComponent<Selectable>() || selected->CompareTag(NO_CLICK_TAG))
        return;
    // Looked for only on a press, which is rare next to frames.
    if (!KitClicksControls())
        PlaySound(RaceSounds::BUTTON_CLICK);
}

// ---- hazards passing
// -----------------------------------------------------------------------------

void RaceFeedback::UpdateWhooshes() {
    GameController* controller = GameController::Instance();
    Giraffe* player = controller ? controller->PlayerGiraffe() : nullptr;
    if (!player || !player->GetGameObject()->ActiveInHierarchy())
        return;
    // The tracker calls back for each hazard it judges to be passing the player, and
    // OnHazardPassing turns that into a placed whoosh. With no active player the tracker is not
    // advanced at all.
    m_whooshes.Update(player->GetTransform()->Position(), Time::DeltaTime(),
                      [this](const Vector3& p, float speed) { OnHazardPassing(p, speed); });
}

// ---- particles ---------------------------------------------------------------------------------

void RaceFeedback::Emit(ParticleSystem* system, const Vector3& position, int count,
                        float sizeScale) {
    if (!system || count <= 0 || !system->GetGameObject()->ActiveInHierarchy())
        return;
    // The system is shared by successive bursts, so its start size is scaled for this one and then
    // put back; otherwise each burst would multiply the size left by the one before.
    const Vector2 size = system->m_startSize;
    system->GetTransform()->SetPosition(position);
    system->m_startSize = size * sizeScale;
    system->Emit(count);
    system->m_startSize = size;
}

// ---- the race's moments ------------------------------------------------------------------------

void RaceFeedback::OnFootfall(Giraffe& giraffe, const Vector3& footPosition) {
    // Both factors run from 0 to 1 and drive volume, pitch and dust together. Short legs on the
    // spot give volume 0.25 * 0.75 = 0.19 and pitch 1.3 * 0.95 = 1.24; the longest legs at top
    // speed give volume 1 and pitch 0.65 * 1.05 = 0.68.
    const float legs = LegFactor(giraffe);
    const float speed = SpeedFactor(giraffe);
    // Long legs land with a deep, heavy thud; short ones tap. Running lands harder than
    // shuffling on the spot.
    float volume = (0.25f + 0.75f * speed) * (0.75f + 0.25f * legs);
    if (!giraffe.IsPlayer())
        volume *= m_opponentFootstepVolume;
    const float pitch = (1.3f - 0.65f * legs) * (0.95f + 0.1f * speed);
    if (TakeFootstep(giraffe, footPosition) &&
        PlaySoundAt(RaceSounds::FOOTSTEP, footPosition, volume, pitch))
        m_footstepEnds.push_back(m_clock + m_lastVoiceSeconds);
    // Dust does not depend on whether the step was heard. It grows from 2 particles at size 0.6
    // for the shortest legs to 6 at size 1.6 for the longest, provided the racer's legs reach the
    // minimum length.
    if (giraffe.LegLength() >= m_dustMinLegLength && speed > 0.2f)
        Emit(m_footDust.Get(), footPosition, 2 + int(std::lround(4.0f * legs)), 0.6f + legs);
}

// Decides whether a step may sound and, if so, pays for it from the budget. Three limits apply in
// turn: an opponent's distance from the player, the steps saved up, and the number of footsteps
// still sounding. Without a player each racer counts as the own one.
bool RaceFeedback::TakeFootstep(const Giraffe& giraffe, const Vector3& footPosition) {
    GameController* controller = GameController::Instance();
    const Giraffe* player = controller ? controller->PlayerGiraffe() : nullptr;
    const bool own = giraffe.IsPlayer() || !player;
    if (!own) {
        const Vector3 d = footPosition - player->GetTransform()->Position();
        if (Vec::Dot(d, d) > m_footstepNearDistance * m_footstepNearDistance)
            return false;
    }
    // The player's own steps come first: an opponent's step leaves half a step of the budget.
    if (m_footstepBudget < (own ? 1.0f : 1.5f))
        return false;
    // Finished steps are dropped before counting, so the cap applies to those still sounding.
    std::erase_if(m_footstepEnds, [this](float end) { return end <= m_clock; });
    if (int(m_footstepEnds.size()) >= m_maxFootstepVoices)
        return false;
    // Paid only once all limits are passed; a refused step costs nothing. From a full budget of 2,
    // two steps of the player can sound in one frame, but only one of an opponent, since 1 is then
    // left and an opponent needs 1.5.
    m_footstepBudget -= 1.0f;
    return true;
}

void RaceFeedback::OnExploded(Giraffe& giraffe) {
    const Vector3 at = giraffe.GetTransform()->Position();
    PlaySoundAt(RaceSounds::EXPLOSION, at);
    // The burst grows with the racer, but a very small racer still gets one of half size.
    const float size = std::max(0.5f, giraffe.m_scale);
    Emit(m_explosionFlash.Get(), at, 2, size);
    Emit(m_explosionPuff.Get(), at, 40, size);
    if (!giraffe.IsPlayer())
        return;
    Haptic(HapticType::HEAVY);
    if (Camera* camera = Camera::Main())
        if (auto* shake = camera->GetGameObject()->GetComponent<CameraShake>())
            shake->Shake(m_explosionShakeIntensity, m_explosionShakeTime);
}

void RaceFeedback::OnRespawned(Giraffe& giraffe) {
    PlaySoundAt(RaceSounds::RESPAWN, giraffe.GetTransform()->Position(),
                giraffe.IsPlayer() ? 1.0f : 0.7f);
}

void RaceFeedback::OnBubbleBurst(Giraffe& giraffe, const Vector3& position) {
    PlaySoundAt(RaceSounds::BUBBLE_POP, position);
    if (!giraffe.IsPlayer())
        return;
    Haptic(HapticType::SUCCESS);
    // Not placed, unlike the pop: the jingle marks the player's own finish and sounds at full
    // level wherever the camera is.
    PlaySound(RaceSounds::LEVEL_COMPLETE);
}

void RaceFeedback::OnCountdown(int step) {
    // Lets WantedMusic start the race loop while the state is still PRE_RACE. Update clears it
    // once that state is left, so the next race waits for its own first beep.
    m_countdownHeard = true;
    PlaySound(step > 0 ? RaceSounds::COUNTDOWN_BEEP : RaceSounds::COUNTDOWN_GO);
}

// ---- the hazards' moments ----------------------------------------------------------------------

void RaceFeedback::OnCrusherSlam(const Vector3& position) {
    PlaySoundAt(RaceSounds::CRUSHER_SLAM, position);
}

void RaceFeedback::OnFanStarted(const Vector3& position) {
    PlaySoundAt(RaceSounds::FAN_GUST, position);
}

void RaceFeedback::OnBreakableBurst(const Vector3& position) {
    PlaySoundAt(RaceSounds::BREAKABLE_SMASH, position);
}

void RaceFeedback::OnBreakableHit(const Vector3& position) {
    // A knock that does not break it: the same wood, lighter and higher.
    PlaySoundAt(RaceSounds::BREAKABLE_SMASH, position, 0.5f, 1.35f);
}

void RaceFeedback::OnBreakableSmashedBy(Giraffe& giraffe) {
    if (giraffe.IsPlayer())
        Haptic(HapticType::LIGHT);
}

void RaceFeedback::OnPickupTaken(const Vector3& position, Giraffe* taker) {
    PlaySoundAt(RaceSounds::PICKUP_TAKEN, position, taker && taker->IsPlayer() ? 1.0f : 0.7f);
}

void RaceFeedback::OnRacerShoved(Giraffe& giraffe) {
    // Update adds up the time since the last pulse, so however often shoves are reported, pulses
    // stay at least m_shoveHapticInterval apart.
    if (!giraffe.IsPlayer() || m_sinceShoveHaptic < m_shoveHapticInterval)
        return;
    m_sinceShoveHaptic = 0.0f;
    Haptic(HapticType::MEDIUM);
}

void RaceFeedback::OnHazardPassing(const Vector3& position, float speed) {
    // Faster hazards sound louder and higher within fixed limits. A speed of 90 gives volume 0.6
    // and pitch 1.025; volume stays at 0.3 below 45 and at 1 from 150, and pitch stops rising at
    // 200.
    PlaySoundAt(RaceSounds::WHOOSH, position, std::clamp(speed / 150.0f, 0.3f, 1.0f),
                std::clamp(0.8f + speed / 400.0f, 0.8f, 1.3f));
}

ENGINE_REGISTER_COMPONENT(RaceFeedback);
