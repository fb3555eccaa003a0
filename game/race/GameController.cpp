/*
 * Drives a race frame by frame and keeps its books. The start screen spawns the player's racer
 * first and the opponents follow; m_allGiraffes, the names, the finish lists and the report's
 * racers are all read by that one index, so their order must stay the same. Update turns input
 * into a target velocity only in the RACE state. Racers call in through the RaceHost methods when
 * they explode or finish, and those calls feed the placings, the rewards and the open report
 * entry.
 */
#include "game/race/GameController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/RandomAINameManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraMover.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/RespawnPointsManager.h"
#include "game/course/Track.h"
#include "game/progression/LiveryManager.h"
#include "game/progression/RankedPlayer.h"
#include "game/race/AGScenarioManager.h"
#include "game/race/GameManager.h"
#include "game/race/LevelUpScreen.h"
#include "game/race/RaceRewards.h"
#include "game/race/RaceTips.h"
#include "game/race/StartScreen.h"
#include "game/race/Wardrobe.h"
#include "game/racer/Giraffe.h"
#include "game/racer/PowerUpManager.h"

using namespace engine;

namespace {
std::string VectorText(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}
}  // namespace

// The registry knows by name only what is listed here, so a new designer field, or a method to be
// called by name, needs its own line.
void GameController::Reflect(TypeBuilder<GameController>& t) {
    ENGINE_FIELD(t, m_camera);
    ENGINE_FIELD(t, m_321Sequence);
    ENGINE_FIELD(t, m_levelCompleteSequence);
    ENGINE_FIELD(t, m_tutorialSequence);
    ENGINE_FIELD(t, m_giraffeTemplate);
    ENGINE_FIELD(t, m_gameScreen);
    ENGINE_FIELD(t, m_startScreen);
    ENGINE_FIELD(t, m_playerAnimal);
    ENGINE_FIELD(t, m_canvas);
    ENGINE_FIELD(t, m_levelUpScreen);
    ENGINE_FIELD(t, m_controlMode);
    ENGINE_FIELD(t, m_cameraConfiner);
    ENGINE_FIELD(t, m_numOpponentsInEachLevel);
    ENGINE_FIELD(t, m_loadLevels);
    ENGINE_FIELD(t, m_pausePanel);
    ENGINE_FIELD(t, m_settingsPanel);
    t.Method("StartPreRaceSequence", &GameController::StartPreRaceSequence);
    t.Method("StartGiraffesDriving", &GameController::StartGiraffesDriving);
    t.Method("PauseRace", &GameController::PauseRace);
    t.Method("ResumeRace", &GameController::ResumeRace);
    t.Method("RestartLevel", &GameController::RestartLevel);
}

// Instance() answers from construction on, before Awake has run. Awake claims the slot again, so
// another controller built in between does not keep it.
GameController::GameController() {
    s_instance = Ref<GameController>(this);
}

GameController::~GameController() {
    // Another controller may already have become the host; clearing without this check would take
    // the host away from its racers.
    if (RaceHost::IsCurrent(this))
        RaceHost::SetCurrent(nullptr);
}

void GameController::Awake() {
    s_instance = Ref<GameController>(this);
    RaceHost::SetCurrent(this);
    // The designer's mode is only the fallback for a missing choice. This has to happen before the
    // player's racer is spawned, because SpawnPlayerGiraffe decides by the mode whether the
    // path-finder stays on.
    m_controlMode = StoredControlMode(m_controlMode);
    if (!m_giraffeTemplate)
        Log::Error("m_giraffeTemplate is not set: no racer can be spawned", Name());
    // This only reports bad entries and leaves the list as it is. SpawnOpponentGiraffe refuses
    // indices outside its range on its own.
    for (int n : m_numOpponentsInEachLevel)
        if (n < 0 || n > RaceRules::MAX_OPPONENTS)
            Log::Error("m_numOpponentsInEachLevel holds " + std::to_string(n) +
                           "; a level has 0 to 4 opponents",
                       Name());
}

void GameController::OnDestroy() {
    // The time scale is global and outlives this component: a scene left while paused would hand
    // its standstill to the next one.
    if (m_paused)
        Time::SetTimeScale(1.0f);
    if (RaceHost::IsCurrent(this))
        RaceHost::SetCurrent(nullptr);
}

void GameController::Start() {
    Time::SetTargetFrameRate(60);
    LoadCurrentLevelAndShowStartScreen();
}

void GameController::Update() {
    // The pause keys come first, so a pause they start already stops the steering in this same
    // frame.
    HandlePauseKeys();
    if (m_gameState == GameState::RACE && !m_paused)
        ControlPlayerGiraffe();
    else
        m_keysHeld = false;  // keys are read in the race only: none is held outside it
    if (m_gameState == GameState::START_SCREEN || m_gameState == GameState::PRE_RACE)
        TrackPressBeforeRace();
}

// Keeps m_heldBeforeRace true only while a press that began off the controls is still down.
// StartGiraffesDriving reads the flag at the start signal to tell an old press from a new one.
void GameController::TrackPressBeforeRace() {
    if (m_paused) {
        m_heldBeforeRace = false;  // the press is on the pause panel's controls
        return;
    }
    if (Input::GetButtonDown("Fire1")) {
        // PLAY and the pause button are controls: a press on them never steers.
        m_pressOnControl = EventSystem::IsPointerOverGameObject();
        const Vector2 down = PressBeganAt();
        m_downPos = {down.x, down.y, 0.0f};
        m_heldBeforeRace = !m_pressOnControl;
    }
    // Checked after the press itself, so a tap that is already released in the same frame does not
    // count as held.
    if (!Input::GetButton("Fire1"))
        m_heldBeforeRace = false;
}

Vector2 GameController::PressBeganAt() {
    // A quick drag can reach one frame with its press: the joypad's centre is where the finger
    // went down, not where the drag had got to by the frame.
    return Input::GetMouseButtonDown(0) ? Input::MouseDownPosition(0) : Input::MousePosition();
}

Giraffe* GameController::PlayerGiraffe() const {
    return m_playerGiraffe.Get();
}

// Both flags are as the controller last left them, not a fresh reading of the input, so the answer
// can be one frame old for a caller that runs before Update.
bool GameController::IsPressingScreen() const {
    return m_pressing || m_keysHeld;
}

int GameController::NumOpponentGiraffes() const {
    return RaceRules::NumOpponents(m_numOpponentsInEachLevel, GameManager::GetCurrentLevel());
}

float GameController::AGInterpolate(float key, float minKey, float maxKey, float minValue,
                                    float maxValue) const {
    return RaceRules::AGInterpolate(key, minKey, maxKey, minValue, maxValue);
}

// ---- start screen and spawning -----------------------------------------------------------

void GameController::LoadCurrentLevelAndShowStartScreen() {
    if (m_loadLevels)
        AGScenarioManager::Instance()->LoadIndexedScenario(GameManager::GetCurrentLevel());
    StartSequence(InitAfterDelay());
}

// Sets up the level behind the start screen. The player's racer and the finish bubbles are dealt
// with before the pending restart at the end, since pressing play leads straight on to the
// countdown.
void GameController::InitForStartScreen() {
    if (GameObject* confiner = m_cameraConfiner.Get())
        confiner->SetActive(false);
    CameraController* camera = CameraController::Instance();
    if (camera)
        camera->PlayAnimation("start screen idle");
    if (PowerUpManager* powerUps = PowerUpManager::Instance())
        powerUps->Reset();
    // Under a level-up screen the start screen stays off: it would show through, and it is set
    // up again when the level-up screen is dismissed.
    if (GameObject* screen = m_startScreen.Get(); screen && !LevelUpScreen::Live())
        screen->SetActive(true);
    if (camera)
        camera->SetSkewForStartScreen();
    // Under a level-up screen the player's racer waits: it would wear the new look in the
    // background before the player unlocks it. Dismissing the screen sets the start up again.
    if (!LevelUpScreen::Live())
        SpawnPlayerGiraffe();
    if (Track* track = Track::Instance()) {
        // The player needs a bubble too: 3 opponents make 4 racers. A shortage is only logged, and
        // InitEndBubbles is still asked for all 4.
        const int racers = NumOpponentGiraffes() + 1;
        if (int(track->m_endBubbles.size()) < racers)
            Log::Warning("the track has " + std::to_string(track->m_endBubbles.size()) +
                             " finish bubbles for " + std::to_string(racers) +
                             " racers: some cannot finish",
                         track->Name());
        track->InitEndBubbles(racers);
    } else
        Log::Error("no Track in the level: no finish bubbles", Name());
    if (m_restartPending) {
        // Cleared before play is pressed, so one restart starts one race and the next visit to the
        // start screen waits for the player again.
        m_restartPending = false;
        if (StartScreen* start =
                m_startScreen ? m_startScreen->GetComponent<StartScreen>() : nullptr)
            start->PressedPlay();
    }
}

// Every failure ends in nullptr. Both callers then return before touching the lists, so a racer
// that could not be made leaves no gap in the shared index.
Giraffe* GameController::SpawnGiraffe(const Vector3& position, const Quaternion& rotation) {
    if (!m_giraffeTemplate)
        return nullptr;
    // A broken template leaves this racer out (said once); the race goes on without it.
    Result<GameObject*> spawned = TryInstantiate(*m_giraffeTemplate, position, rotation);
    if (!spawned)
        return nullptr;
    GameObject* go = *spawned;
    auto* giraffe = go->GetComponent<Giraffe>();
    if (!giraffe) {
        Log::Error("the racer template has no Giraffe on its root", m_giraffeTemplate->AssetPath());
        // Without a Giraffe the object would stand on the course with nobody owning it, so it goes
        // at once; the null pointer then falls through to the return.
        Engine::DestroyImmediate(go);
    }
    return giraffe;
}

// Has to run before any opponent is spawned: being first gives the player index 0 in the lists,
// and the opponents' bodies are chosen against the one stored here.
void GameController::SpawnPlayerGiraffe() {
    RespawnPointsManager* points = RespawnPointsManager::Instance();
    if (!points || points->Count() == 0) {
        Log::Error("the level has no respawn point 0: the player's racer cannot be placed", Name());
        return;
    }
    Transform* start = points->GetRespawnPoint(0)->GetTransform();
    Giraffe* giraffe = SpawnGiraffe(start->Position(), start->Rotation());
    if (!giraffe)
        return;
    m_playerGiraffe = giraffe;
    giraffe->SetIsPlayer(true);
    if (CameraController* camera = CameraController::Instance())
        camera->SetTarget(giraffe->GetTransform());
    // With the joypad the drag sets the target velocity, and a running path-finder would compete
    // with it. In press-to-move mode the path-finder stays on, as it does the steering.
    if (m_controlMode == ControlMode::VIRTUAL_JOYPAD)
        if (auto* ai = giraffe->GetGameObject()->GetComponent<AIController>())
            ai->SetEnabled(false);
    // Racer and name are added as a pair, because names are looked up by the racer's index.
    m_allGiraffes.emplace_back(giraffe);
    m_racerNames.emplace_back("You");
    // Every racer takes part in the race's ranking (the HUD's placement).
    giraffe->GetGameObject()->AddComponent<TBGameplay::RankedPlayer>()->Init(m_racerNames.back(),
                                                                             true);
    giraffe->SetPlayerNumber(0);
    giraffe->SetColour();
    int body = int(m_playerAnimal);
    // A body set by the designer wins over the wardrobe and the livery. NONE has the value 6,
    // which must not be taken for a body number.
    if (m_playerAnimal != AnimalType::NONE) {
        giraffe->SetBodyType(body);
    } else if (LiveryManager* livery = LiveryManager::Instance()) {
        // The looks the player wears: the wardrobe's choice, else the newest livery.
        Wardrobe* wardrobe = Wardrobe::Instance();
        int index = wardrobe ? wardrobe->WornBody() : LiveryManager::GetCurrentLiveryIndex();
        if (wardrobe)
            wardrobe->Dress(*giraffe, index, wardrobe->WornHat());
        else
            livery->SetGiraffeLivery(index, *giraffe);
        // Turns the look's index into a body number. With livery types {3, 1}, index 1 gives body
        // 1, while index 2 or a negative one is outside the list and gives body 0.
        body = index >= 0 && index < int(livery->m_liveryTypes.size())
                   ? livery->m_liveryTypes[size_t(index)]
                   : 0;
    } else {
        body = 0;  // shutting down: no livery service any more
    }
    m_playerBody = body;
    ReportRacer(*giraffe, body);
}

// n is the opponent's place in the spawn order, counted from 0. It selects the grid spot and the
// body, and the player number is n + 1 because the player holds 0. A failed check leaves the
// opponent out without a message.
void GameController::SpawnOpponentGiraffe(int n) {
    RespawnPointsManager* points = RespawnPointsManager::Instance();
    if (!points || points->Count() == 0 || n < 0 || n >= RaceRules::MAX_OPPONENTS)
        return;
    Transform* t = points->GetRespawnPoint(0)->GetTransform();
    Vector3 position = RaceRules::OpponentSpawnPosition(n, t->Position(), t->Forward(), t->Right());
    Giraffe* giraffe = SpawnGiraffe(position, t->Rotation());
    if (!giraffe)
        return;
    giraffe->SetIsPlayer(false);
    // Each opponent walks at its own pace this race (its own sub-stream: the main stream's
    // draws stay as they were).
    giraffe->m_maxSpeed *= RaceRules::DrawOpponentPace(Random::Stream("opponent pace"));
    m_allGiraffes.emplace_back(giraffe);
    RandomAINameManager* names = RandomAINameManager::Instance();
    // Without a name manager an empty name is still added; skipping it would give each later racer
    // the name of its neighbour.
    m_racerNames.push_back(names ? names->GetRandomName() : std::string());
    giraffe->GetGameObject()->AddComponent<TBGameplay::RankedPlayer>()->Init(m_racerNames.back(),
                                                                             false);
    giraffe->SetPlayerNumber(n + 1);
    giraffe->SetColour();
    // Never the player's own look: the player tells its racer from the others at a glance.
    const int body = RaceRules::OpponentBody(n, m_playerBody, int(giraffe->m_bodyTypes.size()));
    giraffe->SetBodyType(body);
    ReportRacer(*giraffe, body);
}

// ---- the race ------------------------------------------------------------------------------

void GameController::StartPreRaceSequence() {
    // Play belongs to the start screen: never while the level-up screen is up (the race would
    // be torn down under it when the screen is dismissed).
    if (LevelUpScreen::Live()) {
        Log::Warning("play pressed under the level-up screen: ignored", Name());
        return;
    }
    m_preRaceHandle = StartSequence(PreRaceSequenceRoutine());
}

void GameController::StartGiraffesDriving() {
    m_gameState = GameState::RACE;
    // The zero point for finish times: BurstBubble subtracts it from the clock.
    m_raceStartTime = Time::TimeSinceStartDouble();
    // A finger put down during the countdown and still held does not steer with the joypad:
    // the player lifts it and presses anew (the steering hint says so). Pressing to move goes
    // from the first frame of the race, read afresh every frame.
    m_pressing = false;
    // The flag alone may be a frame old, so the button is read again: a finger lifted just before
    // the signal is not counted as held.
    m_heldThroughStart = m_heldBeforeRace && Input::GetButton("Fire1");
    // Its job is done once it is handed over; left set, it could count as a held press at the next
    // start.
    m_heldBeforeRace = false;
    for (const Ref<Giraffe>& ref : m_allGiraffes)
        if (Giraffe* g = ref.Get())
            g->StopRagdollAnimation();
    // The first races teach steering; on any race, a finger held through the countdown is
    // told to let go and press anew.
    const bool heldWithJoypad = m_heldThroughStart && m_controlMode == ControlMode::VIRTUAL_JOYPAD;
    if (GameManager::GetCurrentLevel() < RaceTips::TEACHING_LEVELS || heldWithJoypad)
        m_tutorialHandle = StartSequence(TutorialSequence());
}

// Opposite keys cancel out. Normalising keeps a diagonal no stronger than a single key: right plus
// up adds up to (1, 1), about 1.41 long, and is returned as roughly (0.71, 0.71).
Vector3 GameController::ArrowKeys() const {
    Vector3 keys{0.0f};
    if (Input::GetKey(KeyCode::RightArrow))
        keys.x += 1.0f;
    if (Input::GetKey(KeyCode::LeftArrow))
        keys.x -= 1.0f;
    if (Input::GetKey(KeyCode::UpArrow))
        keys.y += 1.0f;
    if (Input::GetKey(KeyCode::DownArrow))
        keys.y -= 1.0f;
    return Vec::Normalized(keys);
}

void GameController::ControlPlayerGiraffe() {
    Giraffe* player = m_playerGiraffe.Get();
    if (!player)
        return;
    Camera* camera = m_camera.Get();
    // The yaw turns a direction on the screen into one on the course. Without a camera, 90 degrees
    // is assumed and the racer can still be steered.
    float yaw = camera ? camera->GetTransform()->EulerAngles().y : 90.0f;
    // The arrow keys of a desktop stand in for a full drag in their direction.
    Vector3 keys = ArrowKeys();
    m_keysHeld = keys != Vec::Zero;

    // A press that begins on a control (the pause button) steers nothing.
    if (Input::GetButtonDown("Fire1"))
        m_pressOnControl = EventSystem::IsPointerOverGameObject();
    // The second test catches a lift and a new press that fall between two frames, when the button
    // is never seen as up.
    if (!Input::GetButton("Fire1") || Input::GetButtonDown("Fire1"))
        m_heldThroughStart = false;

    if (m_controlMode == ControlMode::PRESS_TO_MOVE) {
        // While the screen is pressed no velocity is set here, as the path-finder supplies it.
        // This branch only stops the racer once neither the finger nor an arrow key is down.
        m_pressing = Input::GetButton("Fire1") && !m_pressOnControl;
        if (!m_pressing && !m_keysHeld)
            player->SetTargetVelocity(Vec::Zero);
    } else {
        Vector3 v{0.0f};
        Vector2 mouse = Input::MousePosition();
        Vector3 pointer{mouse.x, mouse.y, 0.0f};
        // In this mode m_pressing is raised only by a press that begins during the race. That is
        // why a finger still down from the countdown steers nothing, even though the button reads
        // as held.
        if (Input::GetButtonDown("Fire1") && !m_pressOnControl) {
            const Vector2 down = PressBeganAt();
            m_downPos = {down.x, down.y, 0.0f};
            m_pressing = true;
        }
        // Looked at after the press, so a tap that starts and ends in one frame leaves m_pressing
        // false and the drag at zero.
        if (Input::GetButtonUp("Fire1")) {
            m_pressing = false;
        } else if (m_pressing) {
            v = RaceRules::JoypadDrag(m_downPos, pointer, ScreenScale());
        }
        // A finger on the joypad outranks the arrow keys, even while its drag is still zero.
        if (m_keysHeld && !m_pressing)
            v = keys;
        // Set every frame, including with a zero drag; otherwise the racer would keep its last
        // direction after the finger is lifted.
        player->SetTargetVelocity(RaceRules::JoypadTargetVelocity(v, yaw));
    }
    // Runs in both modes and for a zero target too, so letting go also takes effect through this
    // step.
    player->AccelerateTowardsTargetVelocity();
}

void GameController::DamageWithinRadius(Giraffe* giraffeWhoStomped, const Vector3& centre,
                                        float radius) {
    // The leg length is a divisor below, so a stomper without legs must be turned away here.
    if (!giraffeWhoStomped || giraffeWhoStomped->LegLength() <= 0.0f)
        return;
    float stomperLegs = giraffeWhoStomped->LegLength();
    for (const Ref<Giraffe>& ref : m_allGiraffes) {
        Giraffe* r = ref.Get();
        if (!r || r == giraffeWhoStomped || !r->GetGameObject()->ActiveInHierarchy())
            continue;
        // Only much shorter racers are hit. Against a stomper with legs of 2.0, legs of 0.5 give
        // 0.25 and are staggered, while 0.8 gives 0.4 and is spared.
        if (r->LegLength() / stomperLegs >= 0.3f)
            continue;
        Vector3 d = r->GetTransform()->Position() - centre;
        // Height is left out, so the reach is a circle on the ground. With a radius of 3, a racer
        // 2 away along both x and z is hit, since 4 + 4 = 8 is less than 9.
        d.y = 0.0f;
        if (Vec::SqrMagnitude(d) < radius * radius)
            r->DoStagger(0.5f);
    }
}

void GameController::Respawn(Giraffe& giraffe) {
    if (nlohmann::json* race = CurrentRaceReport()) {
        int i = IndexOf(giraffe);
        // The racer's index serves as its index in the report too. The upper bound covers a racer
        // that has no entry there; it still respawns, only uncounted.
        if (i >= 0 && i < int((*race)["racers"].size())) {
            auto& racer = (*race)["racers"][size_t(i)];
            racer["explosions"] = racer["explosions"].get<int>() + 1;
            auto& causes = racer["explosion_causes"];
            const char* cause = ExplosionCauseKey(giraffe.LastExplosionCause());
            // A cause seen for the first time starts from 0, so its key appears with the value 1.
            causes[cause] = causes.value(cause, 0) + 1;
        }
    }
    // The sequence gets a Ref rather than a plain reference, because the racer can be destroyed
    // during the delay when the race is torn down.
    StartSequence(RespawnAfterDelay(Ref<Giraffe>(&giraffe)));
}

void GameController::FinishedSequence() {
    m_finishedHandle = StartSequence(FinishedSequenceRoutine());
}

// A finisher has to be counted before BurstBubble reads the number, since it takes the count as
// that racer's place: 1 for the first.
void GameController::IncNumberOfGiraffesFinished() {
    ++m_numberOfGiraffesFinished;
}

// ---- respawn search --------------------------------------------------------------------------

bool GameController::RespawnPointIsOverlappingAnotherGiraffe(const Vector3& point) const {
    for (const Ref<Giraffe>& ref : m_allGiraffes) {
        const Giraffe* g = ref.Get();
        // Only racers in play block a spot; one in another state does not, wherever its object
        // stands.
        if (!g || g->GetPlayState() != Giraffe::PlayState::PLAYING)
            continue;
        Vector3 d = g->GetTransform()->Position() - point;
        // Compared on the ground only, so a racer in the air above a spot still blocks it.
        d.y = 0.0f;
        if (Vec::SqrMagnitude(d) < RaceRules::RESPAWN_OVERLAP_RADIUS_SQ)
            return true;
    }
    return false;
}

Vector3 GameController::GetRespawnPoint(Transform* respawnTransform) {
    if (!respawnTransform)
        return Vec::Zero;
    const Vector3 marker = respawnTransform->Position();
    const Vector3 right = respawnTransform->Right();
    const Vector3 forward = respawnTransform->Forward();
    // The first free candidate wins, so the numbering in RaceRules::RespawnCandidate is also the
    // order of preference. Changing that order changes where racers come back.
    for (int i = 0; i < RaceRules::RESPAWN_CANDIDATE_COUNT; ++i) {
        Log::Info("forward = " + VectorText(right), Name());
        Log::Info("side = " + VectorText(-forward), Name());
        Vector3 candidate = RaceRules::RespawnCandidate(i, marker, right, forward);
        if (!RespawnPointIsOverlappingAnotherGiraffe(candidate))
            return candidate;
    }
    // Every spot taken: the marker itself, on the course, rather than the world's origin (below
    // or inside the course, where the racer would fall and explode again and again).
    return marker;
}

// Matches by address, not by name or number. The result is -1 for a racer that is not in the
// current list, and callers must test for that before using it as an index.
int GameController::IndexOf(const Giraffe& giraffe) const {
    for (size_t i = 0; i < m_allGiraffes.size(); ++i)
        if (m_allGiraffes[i].Get() == &giraffe)
            return int(i);
    return -1;
}

// ---- the racers' host ---------------------------------------------------------------------

Transform* GameController::RespawnPointAt(int index) {
    RespawnPointsManager* points = RespawnPointsManager::Instance();
    if (!points || index < 0 || index >= points->Count())
        return nullptr;
    RespawnPoint* p = points->GetRespawnPoint(index);
    return p ? p->GetTransform() : nullptr;
}

Transform* GameController::NearbyRespawnPoint(const Vector3& position) {
    RespawnPointsManager* points = RespawnPointsManager::Instance();
    RespawnPoint* p = points ? points->NearbyPoint(position) : nullptr;
    return p ? p->GetTransform() : nullptr;
}

bool GameController::IsFinishBubble(GameObject& trigger) {
    return trigger.GetComponent<BubbleAtEnd>() != nullptr;
}

void GameController::BurstBubble(GameObject& trigger, Giraffe& giraffe) {
    auto* bubble = trigger.GetComponent<BubbleAtEnd>();
    // A bubble serves one racer: once it has burst, another one touching it gets no place, time or
    // reward from it.
    if (!bubble || bubble->IsBurst())
        return;
    bubble->Burst(giraffe);
    // Seconds from the countdown's go, to the millisecond.
    const double seconds =
        std::round((Time::TimeSinceStartDouble() - m_raceStartTime) * 1000.0) / 1000.0;
    if (int i = IndexOf(giraffe); i >= 0) {
        // The list grows only as far as needed, with 0 meaning still racing. If racer 2 finishes
        // first, it becomes {0, 0, 1}; FinishPlace answers 0 for indices beyond its end.
        if (m_finishPlaces.size() <= size_t(i))
            m_finishPlaces.resize(size_t(i) + 1, 0);
        m_finishPlaces[size_t(i)] = m_numberOfGiraffesFinished;
        if (m_finishSeconds.size() <= size_t(i))
            m_finishSeconds.resize(size_t(i) + 1, 0.0);
        m_finishSeconds[size_t(i)] = seconds;
    }
    if (giraffe.IsPlayer())
        RecordPlayerFinish(m_numberOfGiraffesFinished);
    if (giraffe.IsPlayer())
        if (RaceRewards* rewards = RaceRewards::Instance())
            rewards->PayPlayerFinish(giraffe, m_numberOfGiraffesFinished, NumOpponentGiraffes() + 1,
                                     GameManager::GetCurrentLevel(), seconds);
    if (nlohmann::json* race = CurrentRaceReport()) {
        int i = IndexOf(giraffe);
        if (i >= 0 && i < int((*race)["racers"].size())) {
            auto& racer = (*race)["racers"][size_t(i)];
            // From here on ReportGrowth passes over this racer, so growth, pickups and lost bodies
            // have to be written now, as they stand at the finish.
            racer["finished"] = true;
            racer["place"] = m_numberOfGiraffesFinished;
            racer["seconds"] = seconds;
            racer["growth"] = giraffe.m_xpLevel;
            racer["pickups"] = giraffe.PickupsTaken();
            racer["bodies_lost"] = giraffe.BodiesLost();
            if (giraffe.IsPlayer()) {
                (*race)["finished"] = true;
                (*race)["player_place"] = m_numberOfGiraffesFinished;
                (*race)["seconds"] = seconds;
            }
        }
    }
}

bool GameController::MoveCamera(GameObject& trigger, Giraffe& giraffe) {
    auto* mover = trigger.GetComponent<CameraMover>();
    if (!mover)
        return false;
    mover->Move(&giraffe);
    return true;
}

// ---- run report -----------------------------------------------------------------------------

nlohmann::json* GameController::CurrentRaceReport() {
    // The last entry belongs to the current race only while the flag is up. Without this test, a
    // late event would be written into a race that is already closed.
    if (!m_raceReportOpen)
        return nullptr;
    nlohmann::json& races = RunReport::Fields()["races"];
    // A key that was missing has just been created as null, which counts as empty too. The pointer
    // leads into the array and may dangle once another race is added, so callers fetch it anew
    // each time.
    return races.empty() ? nullptr : &races.back();
}

void GameController::ReportRaceBegun() {
    nlohmann::json& races = RunReport::Fields()["races"];
    // On the first race the key holds null; it is made an array before anything is appended.
    if (!races.is_array())
        races = nlohmann::json::array();
    nlohmann::json race = {{"level", GameManager::GetCurrentLevel()},
                           {"finished", false},
                           {"scenario", AGScenarioManager::Instance()->LoadedScenarioName()},
                           {"player_place", nullptr},
                           {"seconds", nullptr},
                           {"coins_earned", 0},
                           {"racers", nlohmann::json::array()},
                           // Bodies in the physics world as the race begins: the same for
                           // every visit of a level, however long the session has run.
                           {"physics_bodies", PhysicsSystem::Get().BodyCount()}};
    // The player's racer was spawned with the start screen, before the race began.
    if (m_playerGiraffe && m_pendingPlayerReport)
        race["racers"].push_back(*m_pendingPlayerReport);
    races.push_back(race);
    // Opponents are reported straight into the open entry, so this has to happen before they are
    // spawned. Otherwise ReportRacer would find no race and drop them.
    m_raceReportOpen = true;
}

void GameController::ReportRacer(const Giraffe& giraffe, int body) {
    // The body the racer wears: the template's bodies wrap.
    int bodies = int(giraffe.m_bodyTypes.size());
    // Wraps negative numbers as well: with 6 bodies, 7 becomes 1 and -1 becomes 5. With no bodies
    // the number stays as it is, avoiding a division by zero.
    if (bodies > 0)
        body = ((body % bodies) + bodies) % bodies;
    nlohmann::json racer = {{"player", giraffe.IsPlayer()},
                            {"body", body},
                            {"finished", false},
                            {"place", nullptr},
                            {"explosions", 0},
                            {"growth", 0},
                            {"pickups", 0},
                            {"bodies_lost", 0},
                            {"explosion_causes", nlohmann::json::object()}};
    if (giraffe.IsPlayer()) {
        // The player's racer exists before its race has an entry, so its record waits here for
        // ReportRaceBegun. A new spawn replaces the waiting record.
        m_pendingPlayerReport = std::make_shared<nlohmann::json>(racer);
        return;
    }
    if (nlohmann::json* race = CurrentRaceReport())
        (*race)["racers"].push_back(racer);
}

void GameController::ReportGrowth() {
    nlohmann::json* race = CurrentRaceReport();
    if (!race)
        return;
    auto& racers = (*race)["racers"];
    // The shorter of the two lists ends the loop, as a racer may have no entry yet.
    for (size_t i = 0; i < m_allGiraffes.size() && i < racers.size(); ++i) {
        const Giraffe* g = m_allGiraffes[i].Get();
        // A racer that no longer exists keeps the numbers last written for it.
        if (!g || racers[i].value("finished", false))
            continue;
        racers[i]["growth"] = g->m_xpLevel;
        racers[i]["pickups"] = g->PickupsTaken();
        racers[i]["bodies_lost"] = g->BodiesLost();
    }
}

ENGINE_REGISTER_COMPONENT(GameController);
