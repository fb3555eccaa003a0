// CPU cost of one 60 fps frame of a race in the race scene: the race controller, the opponents'
// path-finding on the level's navigation mesh, the racers' gait, legs, IK and bodies, physics,
// the camera rig and the UI, with no rendering. Reports the median and the 99th percentile.
// Five racers is a level's race; fifty puts 45 extra opponents from the same template on the
// same course.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/shell/RenderApp.h"
#include "engine/storage/PreferencesStore.h"
#include "game/course/RespawnPointsManager.h"
#include "game/race/AutoPlayer.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/racer/Giraffe.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

/// The race of the second level (four opponents) under way, plus `extra` opponents behind the
/// grid.
void StartRace(int extra) {
    Log::SetInfoEnabled(false);
    Engine::Get().Reset();
    RenderApp::UseNullRenderer();
    Random::InitState(3);
    PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 1);
    SceneManager::LoadSceneNow("Race");
    GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    GameController* controller = GameController::Instance();
    for (int i = 0; i < 60 * 10 && controller->GetGameState() != GameController::GameState::RACE;
         ++i)
        Engine::Get().Tick(FRAME);
    Transform* start = RespawnPointsManager::Instance()->GetRespawnPoint(0)->GetTransform();
    for (int i = 0; i < extra; ++i) {
        Vector3 at = start->Position() +
                     Vector3(-90.0f - 24.0f * float(i / 5), 0.0f, -58.0f + 26.0f * float(i % 5));
        GameObject* go = Instantiate(*controller->GiraffeTemplate(), at, start->Rotation());
        auto* g = go->GetComponent<Giraffe>();
        g->SetPlayerNumber(1 + i % 4);
        g->SetColour();
        g->SetBodyType(i);
    }
    // Everyone off the grid and at speed.
    for (int i = 0; i < 90; ++i)
        Engine::Get().Tick(FRAME);
}

void BM_RaceFrame(benchmark::State& state) {
    StartRace(int(state.range(0)) - 5);
    TimeFrames(state);
    Engine::Get().Reset();
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace

// Twenty seconds of race: the bridges, their sweepers, explosions and respawns, the climb.
BENCHMARK(BM_RaceFrame)->Arg(5)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceFrame)->Arg(50)->Iterations(1200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
