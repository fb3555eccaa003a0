// CPU cost of one 60 fps frame of the hazard test bed: five racers walking past breakables,
// pickups, a crusher, a fan, sweepers and a swing, with their pause zones, physics in and
// rendering out. Reports the median and the 99th percentile frame time.
#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

void BM_HazardFrame(benchmark::State& state) {
    Log::SetInfoEnabled(false);
    Engine::Get().Reset();
    Random::InitState(7);
    SceneManager::LoadSceneNow("scenes/HazardTestBed.json");
    // Past the start: bodies physical, everyone at speed, the first crates ahead.
    for (int i = 0; i < 60; ++i)
        Engine::Get().Tick(1.0f / 60.0f);
    TimeFrames(state);
    Engine::Get().Reset();
}

}  // namespace

// 25 seconds: the whole bed, from the crates to the swing.
BENCHMARK(BM_HazardFrame)->Iterations(1500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
