// CPU cost of one 60 fps frame of racers walking on the test course: gait, legs, IK, bodies and
// physics, with no rendering. Reports the median and the 99th percentile frame time.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameTiming.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "game/race/RacerTestBed.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void BM_RacerFrame(benchmark::State& state) {
    Log::SetInfoEnabled(false);
    Engine::Get().Reset();
    Random::InitState(7);
    RacerTestBed::Settings settings;
    settings.racers = int(state.range(0));
    settings.course = true;
    settings.walk = true;
    settings.pressing = true;
    RacerTestBed::Build(settings);
    // Past the start: bodies physical, everyone at speed, some already at the ramp.
    for (int i = 0; i < 120; ++i)
        Engine::Get().Tick(FRAME);

    TimeFrames(state);
    Engine::Get().Reset();
}

}  // namespace

// A five-racer race and a crowded one; enough frames to cover walking, falling into the gap,
// exploding and coming back.
BENCHMARK(BM_RacerFrame)->Arg(5)->Iterations(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RacerFrame)->Arg(50)->Iterations(1800)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
