#pragma once
// The centre of a race. It owns the racers of the current race (the player's first, then the
// opponents in spawn order), the race state and the control mode; it spawns the player's racer
// on respawn point 0 and the opponents on a grid behind and beside it; in the race state it
// turns the player's drag (or held press) into the player racer's target velocity every frame;
// it finds a free spot when a racer respawns; and it counts the finishers. Its timed sequences
// move the game from the start screen through the countdown and the race to the finish and back.
//
// It is the racers' RaceHost: they ask it about the screen press, respawn positions, finish
// bubbles and camera movers.
//
// Sources: GameController.cpp (set-up, per-frame control, respawn search, the racer host),
// GameControllerSequences.cpp (the timed sequences and the return to the start screen),
// GameControllerPause.cpp (pause, restart, the control-mode choice, what the race screen shows).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"
#include "game/race/RaceRules.h"
#include "game/racer/RaceHost.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

class Giraffe;

/// The race controller.
class GameController : public engine::Component, public RaceHost {
public:
    /// The race states; START_SCREEN is never entered (the start screen shows in PRE_RACE after
    /// launch and POST_RACE after a race).
    enum class GameState { START_SCREEN = 0, PRE_RACE = 1, RACE = 2, POST_RACE = 3 };
    /// How the player's touch drives the racer.
    enum class ControlMode { VIRTUAL_JOYPAD = 0, PRESS_TO_MOVE = 1 };
    /// The racers' bodies, in the order of the racer template's bodies.
    enum class AnimalType {
        GIRAFFE = 0,
        COW = 1,
        ELEPHANT = 2,
        LLAMA = 3,
        ZEBRA = 4,
        OSTRICH = 5,
        NONE = 6
    };

    static constexpr float DEAD_ZONE_RADIUS = RaceRules::DEAD_ZONE_RADIUS;  ///< pixels
    static constexpr float MAX_RADIUS = RaceRules::MAX_RADIUS;              ///< pixels
    static constexpr float OPPONENT_SPAWN_DURATION = 2.5f;                  ///< seconds

    static void Reflect(engine::TypeBuilder<GameController>& t);
    GameController();
    ~GameController() override;

    /// The controller of the race scene, or nullptr.
    static GameController* Instance() { return s_instance.Get(); }

    /// Starts the pre-race sequence (the start screen's play button).
    void StartPreRaceSequence();
    /// True while the player presses the screen (or holds an arrow key).
    bool IsPressingScreen() const override;
    /// The race state.
    GameState GetGameState() const { return m_gameState; }
    /// Starts the race (the countdown's StartCarDriving event).
    void StartGiraffesDriving();
    /// Staggers racers whose legs are under 30% of the stomper's within radius of centre.
    void DamageWithinRadius(Giraffe* giraffeWhoStomped, const engine::Vector3& centre,
                            float radius);
    /// Brings an exploded racer back a second later.
    void Respawn(Giraffe& giraffe) override;
    /// Starts the finished sequence (the player's racer finished).
    void FinishedSequence() override;
    /// Racers finished so far in this race.
    int NumberOfGiraffesFinished() const override { return m_numberOfGiraffesFinished; }
    /// True in the RACE state.
    bool IsRacing() const override { return m_gameState == GameState::RACE; }
    /// Counts one more finisher.
    void IncNumberOfGiraffesFinished() override;
    /// The racer template.
    const std::shared_ptr<engine::Template>& GiraffeTemplate() const { return m_giraffeTemplate; }
    /// A free position near a respawn marker: the marker, its sides, or one or two rows back.
    engine::Vector3 GetRespawnPoint(engine::Transform* respawnTransform) override;

    /// The racers of this race, the player's first.
    const std::vector<engine::Ref<Giraffe>>& AllGiraffes() const { return m_allGiraffes; }
    /// The player's racer (missing between races).
    Giraffe* PlayerGiraffe() const;
    /// Opponents in the current level.
    int NumOpponentGiraffes() const;
    /// The control mode.
    ControlMode GetControlMode() const { return m_controlMode; }
    /// Changes the control mode; the player's racer of a race in progress follows at once (its
    /// path-finder steers only when pressing moves it).
    void SetControlMode(ControlMode mode);
    /// The player's stored choice of control mode (the designer's default until one is made).
    static ControlMode StoredControlMode(ControlMode fallback);
    /// Stores the player's choice and uses it from now on.
    void ChooseControlMode(ControlMode mode);

    // ---- pause, restart, what the race screen shows ---------------------------------------
    /// True while the race is paused (game time stands still, the pause panel shows).
    bool IsPaused() const { return m_paused; }
    /// True when the race may be paused: from the countdown until the player finishes.
    bool CanPause() const;
    /// Pauses the race: the pause button, Escape, the window losing the focus.
    void PauseRace();
    /// Goes on where the race stopped.
    void ResumeRace();
    /// Leaves the race and starts the same level again from its countdown.
    void RestartLevel();
    /// Pixels of the real screen per pixel of the reference screen the UI is laid out for.
    float ScreenScale() const;
    /// True while a joypad drag is in progress (the press began in the race, off the controls).
    bool IsJoypadHeld() const;
    /// True while a finger that went down before the start signal is still held in the race:
    /// with the joypad it steers nothing until the screen is pressed anew.
    bool IsHeldThroughStart() const { return m_heldThroughStart; }
    /// Where the current press began (pixels).
    engine::Vector2 JoypadCentre() const { return {m_downPos.x, m_downPos.y}; }
    /// The display name of racer i of AllGiraffes() ("You" for the player).
    std::string RacerName(size_t i) const;
    /// The place racer i of AllGiraffes() finished in (1 = first; 0 while it races).
    int FinishPlace(size_t i) const { return i < m_finishPlaces.size() ? m_finishPlaces[i] : 0; }
    /// The race time racer i of AllGiraffes() finished in (seconds; 0 while it races).
    double FinishSeconds(size_t i) const {
        return i < m_finishSeconds.size() ? m_finishSeconds[i] : 0.0;
    }
    /// The player's placing in the race just finished (1 = first; 0 before the finish).
    int PlayerPlace() const { return m_playerPlace; }
    /// The best placing the player has reached on a level (0: never finished).
    static int BestPlace(int levelIndex);
    /// Preferences key of the best placing on a level.
    static std::string BestPlaceKey(int levelIndex);
    /// Preferences key of the player's control mode.
    static constexpr const char* CONTROL_MODE_KEY = "ControlMode";

    // RaceHost: the course pieces a racer meets.
    engine::Transform* RespawnPointAt(int index) override;
    engine::Transform* NearbyRespawnPoint(const engine::Vector3& position) override;
    bool IsFinishBubble(engine::GameObject& trigger) override;
    void BurstBubble(engine::GameObject& trigger, Giraffe& giraffe) override;
    bool MoveCamera(engine::GameObject& trigger, Giraffe& giraffe) override;

    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    /// The app going to the background pauses the race: the player comes back to the panel.
    void OnApplicationPause(bool paused);
    /// The run ends: the open race's report gets the racers' growth as it stands.
    void OnApplicationQuit() { ReportGrowth(); }

    // ---- designer fields ------------------------------------------------------------------
    /// The race camera; its yaw orients the joypad.
    engine::Ref<engine::Camera> m_camera;
    /// The countdown display.
    engine::Ref<engine::GameObject> m_321Sequence;
    /// The level-complete display.
    engine::Ref<engine::GameObject> m_levelCompleteSequence;
    /// The tutorial hint of the first level.
    engine::Ref<engine::GameObject> m_tutorialSequence;
    /// The template of every racer.
    std::shared_ptr<engine::Template> m_giraffeTemplate;
    /// The in-race screen.
    engine::Ref<engine::GameObject> m_gameScreen;
    /// The start screen.
    engine::Ref<engine::GameObject> m_startScreen;
    /// The player's body; NONE lets the livery decide.
    AnimalType m_playerAnimal = AnimalType::NONE;
    /// Parent of the level-up screen.
    engine::Ref<engine::Canvas> m_canvas;
    /// The level-up screen template.
    std::shared_ptr<engine::Template> m_levelUpScreen;
    ControlMode m_controlMode = ControlMode::VIRTUAL_JOYPAD;
    /// The camera's bounds: off on the start screen, on in a race.
    engine::Ref<engine::GameObject> m_cameraConfiner;
    /// Opponents of each level index (the last entry for later levels).
    std::vector<int> m_numOpponentsInEachLevel;
    /// Load the level's scenario before the start screen.
    bool m_loadLevels = false;
    /// The pause panel (Resume, Restart level, Settings).
    engine::Ref<engine::GameObject> m_pausePanel;
    /// The settings panel (shown over the start screen or the pause panel).
    engine::Ref<engine::GameObject> m_settingsPanel;

private:
    friend class GameControllerTest;
    void LoadCurrentLevelAndShowStartScreen();
    void InitForStartScreen();
    void SpawnPlayerGiraffe();
    void SpawnOpponentGiraffe(int n);
    Giraffe* SpawnGiraffe(const engine::Vector3& position, const engine::Quaternion& rotation);
    void ControlPlayerGiraffe();
    engine::Vector3 ArrowKeys() const;
    float AGInterpolate(float key, float minKey, float maxKey, float minValue,
                        float maxValue) const;
    bool RespawnPointIsOverlappingAnotherGiraffe(const engine::Vector3& point) const;
    void ShowLevelUpScreen();
    void ReturnToStartScreen();
    void StopRaceSequences();
    void HandlePauseKeys();
    void RecordPlayerFinish(int place);
    int IndexOf(const Giraffe& giraffe) const;

    engine::Sequence InitAfterDelay();
    engine::Sequence PreRaceSequenceRoutine();
    engine::Sequence SpawnOpponentsRoutine();
    engine::Sequence TutorialSequence();
    engine::Sequence RespawnAfterDelay(engine::Ref<Giraffe> giraffe);
    engine::Sequence FinishedSequenceRoutine();

    // Run report of a headless run: one entry per race begun.
    void ReportRaceBegun();
    void ReportRacer(const Giraffe& giraffe, int body);
    /// Writes each racer's growth level and pickups taken into the open race's report (racers
    /// whose race has ended keep what they had then).
    void ReportGrowth();
    nlohmann::json* CurrentRaceReport();
    /// Before the start signal: notes whether a press that began off the controls is still
    /// held, so that the race can tell a finger that stayed down through the countdown.
    void TrackPressBeforeRace();
    /// Where the press of this frame began (the pointer's down point; the pointer for a key).
    static engine::Vector2 PressBeganAt();

    static inline engine::Ref<GameController> s_instance;

    // Handles of the sequences a restart or an early return to the start screen must stop.
    engine::SequenceHandle m_preRaceHandle, m_spawnHandle, m_tutorialHandle, m_finishedHandle;
    bool m_paused = false;
    bool m_restartPending = false;    // a restart presses play on the next start screen
    bool m_pressOnControl = false;    // the current press began on a UI control: it steers nothing
    bool m_heldBeforeRace = false;    // a press that began before the start signal is still down
    bool m_heldThroughStart = false;  // that press, still down in the race: it steers nothing
    int m_playerPlace = 0;
    int m_playerBody = 0;                   // the body the player's racer wears this race
    std::vector<std::string> m_racerNames;  // parallel to m_allGiraffes
    std::vector<int> m_finishPlaces;        // parallel to m_allGiraffes, 0 while racing
    std::vector<double> m_finishSeconds;    // parallel to m_allGiraffes, 0 while racing

    engine::Vector3 m_downPos{0.0f};
    bool m_pressing = false;
    bool m_keysHeld = false;
    std::vector<engine::Ref<Giraffe>> m_allGiraffes;
    int m_numberOfGiraffesFinished = 0;
    engine::Ref<Giraffe> m_playerGiraffe;
    GameState m_gameState = GameState::PRE_RACE;
    bool m_raceReportOpen = false;
    double m_raceStartTime = 0.0;  // game time at the countdown's go, for the report
    std::shared_ptr<nlohmann::json>
        m_pendingPlayerReport;  // the player's racer, spawned before its race begins
};

ENGINE_ENUM_NAMES(GameController::GameState, "START_SCREEN", "PRE_RACE", "RACE", "POST_RACE");
ENGINE_ENUM_NAMES(GameController::ControlMode, "VIRTUAL_JOYPAD", "PRESS_TO_MOVE");
ENGINE_ENUM_NAMES(GameController::AnimalType, "GIRAFFE", "COW", "ELEPHANT", "LLAMA", "ZEBRA",
                  "OSTRICH", "NONE");
