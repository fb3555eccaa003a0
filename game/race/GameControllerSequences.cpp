// The race controller's timed sequences and the return to the start screen. Each runs on the
// controller itself, so it goes on while a racer it concerns is switched off.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraController.h"
#include "game/progression/LiveryManager.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/race/LevelUpScreen.h"
#include "game/racer/Giraffe.h"
#include "game/racer/PowerUpManager.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get())
        g->SetActive(active);
}
}  // namespace

Sequence GameController::InitAfterDelay() {
    // The scenario asked for this frame is loaded at the start of the next.
    co_await NextFrame();
    InitForStartScreen();
}

Sequence GameController::PreRaceSequenceRoutine() {
    SetActive(m_cameraConfiner, true);
    SetActive(m_gameScreen, true);
    m_pressing = false;
    m_numberOfGiraffesFinished = 0;
    m_playerPlace = 0;
    m_gameState = GameState::PRE_RACE;
    ReportRaceBegun();
    co_await WaitForSeconds(0.2f);
    if (CameraController* camera = CameraController::Instance())
        camera->PlayAnimation("pull out from start");
    co_await WaitForSeconds(0.2f);
    m_spawnHandle = StartSequence(SpawnOpponentsRoutine());
    co_await WaitForSeconds(1.0f);
    // Off and on again: the countdown's animation restarts from its beginning.
    SetActive(m_321Sequence, false);
    SetActive(m_321Sequence, true);
    co_await WaitForSeconds(0.2f);
    if (CameraController* camera = CameraController::Instance())
        camera->MoveSkewForGame();
    SetActive(m_startScreen, false);
}

Sequence GameController::SpawnOpponentsRoutine() {
    const int n = NumOpponentGiraffes();
    std::vector<float> spawnTimes;
    for (int i = 0; i < n; ++i)
        spawnTimes.push_back(Random::Range(0.0f, OPPONENT_SPAWN_DURATION));
    std::sort(spawnTimes.begin(), spawnTimes.end());
    float currentTime = 0.0f;
    for (int index = 0; index < n; ++index) {
        co_await WaitForSeconds(spawnTimes[size_t(index)] - currentTime);
        currentTime = spawnTimes[size_t(index)];
        SpawnOpponentGiraffe(index);
    }
}

Sequence GameController::TutorialSequence() {
    // A finger still down from the countdown is told at once to let go; otherwise the hint
    // comes a moment after the start. It stays with the race, showing while the player does
    // not steer (the hint itself fades), and goes when the player finishes.
    if (!m_heldThroughStart)
        co_await WaitForSeconds(0.8f);
    SetActive(m_tutorialSequence, true);
    while (m_playerPlace == 0)
        co_await NextFrame();
    SetActive(m_tutorialSequence, false);
}

Sequence GameController::RespawnAfterDelay(Ref<Giraffe> giraffe) {
    co_await WaitForSeconds(1.0f);
    // The racer may have been destroyed by a return to the start screen meanwhile.
    if (Giraffe* g = giraffe.Get()) {
        g->Respawn(nullptr);
        // The player comes back with the camera straight behind, not gliding round from where
        // it watched the fall.
        if (g->IsPlayer())
            if (CameraController* camera = CameraController::Instance())
                camera->SnapBehindTarget();
    }
}

Sequence GameController::FinishedSequenceRoutine() {
    co_await WaitForSeconds(0.01f);
    co_await WaitForSeconds(0.2f);
    co_await WaitForSeconds(0.8f);
    SetActive(m_levelCompleteSequence, true);
    co_await WaitForSeconds(6.0f);
    m_gameState = GameState::POST_RACE;
    ReportGrowth();
    m_raceReportOpen = false;
    GameManager::IncCurrentLevel();
    ReturnToStartScreen();
    GameManager* progress = GameManager::Instance();
    LiveryManager* livery = LiveryManager::Instance();
    if (progress && progress->IsALevelUpLevel(GameManager::GetCurrentLevel()) && livery &&
        !livery->IsAtFinalLivery()) {
        livery->IncrementLivery();
        ShowLevelUpScreen();
    }
    if (CameraController* camera = CameraController::Instance())
        camera->ResetCamera();
}

void GameController::ShowLevelUpScreen() {
    if (!m_levelUpScreen) {
        Log::Error("m_levelUpScreen is not set", Name());
        return;
    }
    Canvas* canvas = m_canvas.Get();
    Result<GameObject*> shown =
        TryInstantiate(*m_levelUpScreen, canvas ? canvas->GetTransform() : nullptr);
    if (!shown) {
        ReturnToStartScreen();  // the screen is left out; the game goes on to the next level
        return;
    }
    GameObject* go = *shown;
    if (auto* screen = go->GetComponent<LevelUpScreen>()) {
        Ref<GameController> self(this);
        screen->Init([self] {
            if (GameController* controller = self.Get())
                controller->ReturnToStartScreen();
        });
    } else {
        Log::Error("the level-up screen template has no LevelUpScreen on its root",
                   m_levelUpScreen->AssetPath());
    }
}

void GameController::ReturnToStartScreen() {
    if (PowerUpManager* powerUps = PowerUpManager::Instance())
        powerUps->ClearRespawns();
    Log::Info("ReturnToStartScreen 1", Name());
    // A race left early (a restart, or the level-up screen dismissed while play was pressed)
    // must not go on spawning or counting down over the new start screen.
    StopRaceSequences();
    for (const Ref<Giraffe>& ref : m_allGiraffes)
        if (Giraffe* g = ref.Get())
            Engine::DestroyImmediate(g->GetGameObject());
    m_allGiraffes.clear();
    m_racerNames.clear();
    m_finishPlaces.clear();
    m_finishSeconds.clear();
    m_playerGiraffe.Reset();
    // Nothing is pressed on the start screen until the player presses it.
    m_pressing = false;
    m_keysHeld = false;
    m_pressOnControl = false;
    m_heldBeforeRace = false;
    m_heldThroughStart = false;
    SetActive(m_gameScreen, false);
    SetActive(m_tutorialSequence, false);
    m_pendingPlayerReport.reset();
    Log::Info("ReturnToStartScreen 2", Name());
    SetActive(m_levelCompleteSequence, false);
    Log::Info("ReturnToStartScreen 3", Name());
    LoadCurrentLevelAndShowStartScreen();
    Log::Info("ReturnToStartScreen 4", Name());
}
