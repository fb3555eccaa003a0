// Off-screen frame time of the demo scene: one engine frame (update and draw) waited out to the
// last pixel, at the phone's portrait sizes. Reports the median and 99th percentile per size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "demo/RenderDemo.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/shell/OffscreenGLContext.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 20;

// Picks the nearest rank from a sorted copy, so the caller's samples keep their frame order. With
// 200 samples, 0.5 gives 0.5 * 199 + 0.5 = 100, so index 100, and 0.99 gives 197.51, cut to index
// 197, the third slowest frame.
double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1,
                      static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_DemoSceneFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Log::SetInfoEnabled(false);
    std::unique_ptr<OffscreenGLContext> context = OffscreenGLContext::Create();
    if (!context) {
        state.SkipWithError("no off-screen GL ES 3 context");
        return;
    }
    Engine& engine = Engine::Get();
    engine.Reset();
    demo::RenderDemo::Build();
    RenderSystem& rs = RenderSystem::Get();
    GLRendererOptions options;
    options.present = false;
    rs.SetBackend(std::make_unique<GLRenderer>(options));
    rs.SetTargetSize(width, height);
    // Warm-up runs outside the timed loop, and the Finish after it drains the drawing still
    // queued, so neither is charged to the first sample.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        engine.Tick(FRAME);
        engine.Render();
    }
    rs.Backend()->Finish();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick(FRAME);
        engine.Render();
        // GL may only queue the draw commands; without this wait the clock would stop before the
        // picture is done.
        rs.Backend()->Finish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // In seconds, as manual timing expects, while the list below holds milliseconds.
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.SetLabel(context->RendererName());
    // The renderer is let go while the context still exists: context is a local destroyed on
    // return, and GL calls need a live one.
    rs.SetBackend(nullptr);
    engine.Reset();
}

}  // namespace

BENCHMARK(BM_DemoSceneFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
