// Off-screen frame time of the game itself: the race scene on its start screen and in the middle
// of a five-racer race, at the phone's portrait sizes, each frame (update and draw) waited out to
// the last pixel. Reports the median and 99th percentile of the whole frame and of the drawing
// alone, and what one frame asks of the graphics device: draw calls, triangles, state changes
// and uniform uploads. cpu_median_ms is the CPU time of the whole process per frame, the
// rasteriser's threads included; cpu_p10_ms its tenth percentile, which other processes on a
// shared machine disturb least.
//
// Mesa's software renderer runs on several threads; LP_NUM_THREADS=2 models a two-core phone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/shell/OffscreenGLContext.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/AutoPlayer.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// CPU time of the whole process (the rasteriser's threads too), in milliseconds: on a shared
// machine it says more than the wall clock about what a frame costs.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

enum Moment { START_SCREEN = 0, MID_RACE = 1 };

/// A level's race scene (four opponents), on its start screen or under way.
bool Prepare(Moment moment, int level) {
    Random::InitState(3);
    PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, level);
    SceneManager::LoadSceneNow("Race");
    Engine& engine = Engine::Get();
    // The start screen is set up one frame after the controller's first; give its racer and
    // camera a second to settle.
    for (int i = 0; i < 60; ++i)
        engine.Tick(FRAME);
    if (moment == START_SCREEN)
        return GameController::Instance() != nullptr;
    GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    GameController* controller = GameController::Instance();
    for (int i = 0; i < 60 * 10 && controller->GetGameState() != GameController::GameState::RACE;
         ++i)
        engine.Tick(FRAME);
    // Everyone off the grid and at speed.
    for (int i = 0; i < 120; ++i)
        engine.Tick(FRAME);
    return controller->GetGameState() == GameController::GameState::RACE;
}

void BM_RaceSceneFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto moment = static_cast<Moment>(state.range(2));
    const int samples = static_cast<int>(state.range(3));
    const bool shadows = state.range(4) != 0;
    const int level = static_cast<int>(state.range(5));
    Log::SetInfoEnabled(false);
    std::unique_ptr<OffscreenGLContext> context = OffscreenGLContext::Create();
    if (!context) {
        state.SkipWithError("no off-screen GL ES 3 context");
        return;
    }
    Engine& engine = Engine::Get();
    engine.Reset();
    RenderSystem& rs = RenderSystem::Get();
    QualitySettings::SetAntiAliasing(samples);
    QualitySettings::SetSoftwareShadows(shadows);
    GLRendererOptions options = GLRenderer::OptionsForDevice();
    options.present = false;
    rs.SetBackend(std::make_unique<GLRenderer>(options));
    rs.SetTargetSize(width, height);
    if (!Prepare(moment, level)) {
        state.SkipWithError("the race scene did not reach the moment asked for");
        rs.SetBackend(nullptr);
        engine.Reset();
        return;
    }
    for (int i = 0; i < 10; ++i) {  // the first frames upload meshes and build shader variants
        engine.Tick(FRAME);
        engine.Render();
    }
    rs.Backend()->Finish();

    std::vector<double> frameMs, drawMs, cpuMs;
    double drawCalls = 0, triangles = 0, stateChanges = 0, uniforms = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        engine.Render();
        rs.Backend()->Finish();
        const auto t2 = std::chrono::steady_clock::now();
        cpuMs.push_back(ProcessCpuMs() - c0);
        const double seconds = std::chrono::duration<double>(t2 - t0).count();
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1000.0);
        drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        const RenderStats s = rs.Backend()->Stats();
        drawCalls += s.drawCalls;
        triangles += static_cast<double>(s.triangles);
        stateChanges += s.stateChanges;
        uniforms += s.uniformUploads;
    }
    const double n = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = RunReport::Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = RunReport::Percentile(frameMs, 0.99);
    state.counters["draw_median_ms"] = RunReport::Percentile(drawMs, 0.5);
    state.counters["cpu_median_ms"] = RunReport::Percentile(cpuMs, 0.5);
    state.counters["cpu_p10_ms"] = RunReport::Percentile(cpuMs, 0.1);
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["triangles"] = triangles / n;
    state.counters["state_changes"] = stateChanges / n;
    state.counters["uniform_uploads"] = uniforms / n;
    state.counters["samples"] = static_cast<double>(options.samples);
    state.counters["shadows"] = options.shadows ? 1.0 : 0.0;
    state.SetLabel(std::string(moment == START_SCREEN ? "start screen, " : "mid-race, ") +
                   "level " + std::to_string(level + 1) + ", " + context->RendererName());
    rs.SetBackend(nullptr);
    engine.Reset();
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace

// Arguments: width, height, moment (0 start screen, 1 mid-race with five racers), samples per
// pixel (0: what the quality settings choose for the device), shadows on a software device
// (0: as the quality settings choose, off; 1: on), level index (1: the second level, striped
// ground; 6: the seventh, whose ground has patches, the dearest pattern).
BENCHMARK(BM_RaceSceneFrame)
    ->Args({540, 960, START_SCREEN, 0, 0, 1})
    ->Args({540, 960, MID_RACE, 0, 0, 1})
    ->Args({1080, 1920, START_SCREEN, 0, 0, 1})
    ->Args({1080, 1920, MID_RACE, 0, 0, 1})
    ->Args({540, 960, MID_RACE, 4, 0, 1})
    ->Args({540, 960, START_SCREEN, 0, 1, 1})
    ->Args({540, 960, MID_RACE, 0, 1, 1})
    ->Args({540, 960, START_SCREEN, 0, 0, 6})
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Every level mid-race at the phone's size: each level's own ground, sky and set pieces.
constexpr int LEVEL_COUNT = 12;
BENCHMARK(BM_RaceSceneFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int level = 0; level < LEVEL_COUNT; ++level)
            b->Args({540, 960, MID_RACE, 0, 0, level});
    })
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
