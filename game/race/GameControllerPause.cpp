// The race controller's pause, restart and control-mode choice, and what the race screen asks of
// it (the racers' names, the joypad's centre, the player's placing).
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "game/ai/AIController.h"
#include "game/camera/CameraController.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/race/LevelUpScreen.h"
#include "game/racer/Giraffe.h"

using namespace engine;

namespace {
// A reference that yields no object is skipped quietly, so callers need not check first.
void SetObjectActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get())
        g->SetActive(active);
}
// A missing object counts as inactive, so without a game screen CanPause refuses.
bool IsActive(const Ref<GameObject>& go) {
    GameObject* g = go.Get();
    return g && g->ActiveSelf();
}
}  // namespace

// ---- control mode ---------------------------------------------------------------------------

void GameController::SetControlMode(ControlMode mode) {
    // Choosing the current mode again returns here, so a press in progress is not dropped.
    if (mode == m_controlMode)
        return;
    m_controlMode = mode;
    // A press begun under the old mode must not steer under the new one.
    m_pressing = false;
    // In press-to-move the player's own path-finder aims the racer; the joypad needs it off.
    if (Giraffe* player = m_playerGiraffe.Get())
        if (auto* ai = player->GetGameObject()->GetComponent<AIController>())
            ai->SetEnabled(mode == ControlMode::PRESS_TO_MOVE);
}

GameController::ControlMode GameController::StoredControlMode(ControlMode fallback) {
    if (!PlayerPrefs::HasKey(CONTROL_MODE_KEY))
        return fallback;
    const int stored = PlayerPrefs::GetInt(CONTROL_MODE_KEY, int(fallback));
    // The stored number is checked before the cast, because a cast alone would accept a value that
    // names no mode.
    if (stored != int(ControlMode::VIRTUAL_JOYPAD) && stored != int(ControlMode::PRESS_TO_MOVE)) {
        Log::Warning(std::string(CONTROL_MODE_KEY) + " holds " + std::to_string(stored) +
                         ", not a control mode: the default is used",
                     "GameController");
        return fallback;
    }
    return ControlMode(stored);
}

// Saving comes before SetControlMode, which returns early when the mode is unchanged; the choice
// is stored either way.
void GameController::ChooseControlMode(ControlMode mode) {
    PlayerPrefs::SetInt(CONTROL_MODE_KEY, int(mode));
    PlayerPrefs::Save();
    SetControlMode(mode);
}

// ---- pause and restart --------------------------------------------------------------------------

bool GameController::CanPause() const {
    // The state alone is not enough. RestartLevel leaves PRE_RACE set while the start screen
    // shows, which the game-screen test rules out, and FinishedSequenceRoutine sets POST_RACE only
    // after its waits, so a nonzero place is what marks the player as finished.
    return IsActive(m_gameScreen) && m_playerPlace == 0 && !LevelUpScreen::Live() &&
           (m_gameState == GameState::PRE_RACE || m_gameState == GameState::RACE);
}

void GameController::HandlePauseKeys() {
    // Settings are tested first because they can lie over a paused race: one Escape closes them
    // and leaves the race paused, the next resumes it.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (IsActive(m_settingsPanel))
            SetObjectActive(m_settingsPanel, false);  // back to the screen it was opened from
        else if (m_paused)
            ResumeRace();
        else
            PauseRace();
    }
    // Tested after Escape, so a frame that resumes and also loses focus ends up paused.
    if (Input::LostFocusThisFrame())
        PauseRace();
}

// Coming back to the application does not resume; the race stays paused until ResumeRace is
// called.
void GameController::OnApplicationPause(bool paused) {
    if (paused)
        PauseRace();
}

void GameController::PauseRace() {
    if (m_paused || !CanPause())
        return;
    m_paused = true;
    Time::SetTimeScale(0.0f);
    m_pressing = false;
    m_keysHeld = false;
    if (Giraffe* player = m_playerGiraffe.Get(); player && m_gameState == GameState::RACE)
        player->SetTargetVelocity(Vec::Zero);
    SetObjectActive(m_pausePanel, true);
}

void GameController::ResumeRace() {
    // RestartLevel calls this whether or not the race is paused; when it is not, the time scale
    // and panels stay untouched.
    if (!m_paused)
        return;
    m_paused = false;
    m_pressOnControl = false;
    Time::SetTimeScale(1.0f);
    SetObjectActive(m_settingsPanel, false);
    SetObjectActive(m_pausePanel, false);
}

void GameController::StopRaceSequences() {
    // m_finishedHandle is left out: FinishedSequenceRoutine itself reaches this through
    // ReturnToStartScreen and still has its level-up step to run.
    for (SequenceHandle* h : {&m_preRaceHandle, &m_spawnHandle, &m_tutorialHandle}) {
        StopSequence(*h);
        *h = {};
    }
}

void GameController::RestartLevel() {
    if (m_gameState == GameState::POST_RACE || LevelUpScreen::Live())
        return;  // the race is over: the flow goes on to the next start screen by itself
    // Resuming comes first, so the pause flag and the zero time scale do not carry over into the
    // new race.
    ResumeRace();
    // Left running, the finish sequence would still raise the level and return to the start screen
    // during the restarted race.
    StopSequence(m_finishedHandle);
    m_finishedHandle = {};
    Log::Info("Restart level " + std::to_string(GameManager::GetCurrentLevel()), Name());
    SetObjectActive(m_321Sequence, false);
    m_raceReportOpen = false;
    m_gameState = GameState::PRE_RACE;
    m_restartPending = true;  // the new start screen presses play at once
    ReturnToStartScreen();
    if (CameraController* camera = CameraController::Instance())
        camera->ResetCamera();
}

// ---- what the race screen shows
// ------------------------------------------------------------------

float GameController::ScreenScale() const {
    const Canvas* canvas = m_canvas.Get();
    const float scale = canvas ? canvas->ScaleFactor(Input::ScreenSize()) : 1.0f;
    // The result is always above zero, so a caller can divide by it.
    return scale > 0.0f ? scale : 1.0f;
}

bool GameController::IsJoypadHeld() const {
    return m_controlMode == ControlMode::VIRTUAL_JOYPAD && m_pressing && !m_paused &&
           m_gameState == GameState::RACE;
}

std::string GameController::RacerName(size_t i) const {
    return i < m_racerNames.size() ? m_racerNames[i] : std::string();
}

std::string GameController::BestPlaceKey(int levelIndex) {
    return "BestPlace" + std::to_string(levelIndex);
}

int GameController::BestPlace(int levelIndex) {
    return PlayerPrefs::GetInt(BestPlaceKey(levelIndex), 0);
}

// The place is set even when it is no new best, since it also ends TutorialSequence and blocks
// pausing. With a stored best of 3, a 2 replaces it and a 4 does not; a stored 0 means no result
// yet, so any positive place is kept. Call this before IncCurrentLevel, or the place goes under
// the next level's key.
void GameController::RecordPlayerFinish(int place) {
    m_playerPlace = place;
    const int level = GameManager::GetCurrentLevel();
    const int best = BestPlace(level);
    if (place > 0 && (best <= 0 || place < best)) {
        PlayerPrefs::SetInt(BestPlaceKey(level), place);
        PlayerPrefs::Save();
    }
}
