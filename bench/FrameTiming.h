#pragma once
// Times whole engine frames inside a benchmark loop and reports their median and 99th percentile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"

/// Runs one 60 fps frame per benchmark iteration; sets the counters median_ms and p99_ms.
inline void TimeFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Get().Tick(1.0f / 60.0f);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["median_ms"] = engine::RunReport::Percentile(ms, 0.5);
    state.counters["p99_ms"] = engine::RunReport::Percentile(ms, 0.99);
}
