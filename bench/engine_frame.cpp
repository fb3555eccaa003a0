// Frame cost of the engine core: per-frame hooks and waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
class Counter : public Component {
public:
    void Update() { m_value += 1; }
    int m_value = 0;
};

class Waiter : public Component {
public:
    Sequence Loop() {
        for (;;)
            co_await NextFrame();
    }
};

// One frame with N components that each have a per-frame hook; reports the cost per call.
void BM_FrameWithUpdateHooks(benchmark::State& state) {
    Engine::Get().Reset();
    const int n = int(state.range(0));
    for (int i = 0; i < n / 100; ++i) {
        GameObject* go = GameObject::Create("Holder");
        for (int k = 0; k < 100; ++k)
            go->AddComponent<Counter>();
    }
    Engine::Get().Tick(1.0f / 60.0f);
    for (auto _ : state)
        Engine::Get().Tick(1.0f / 60.0f);
    state.counters["ns_per_call"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_FrameWithUpdateHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame resuming N sequences that each wait one frame.
void BM_ResumeWaitingSequences(benchmark::State& state) {
    Engine::Get().Reset();
    const int n = int(state.range(0));
    GameObject* go = GameObject::Create("Holder");
    for (int i = 0; i < n; ++i) {
        auto* w = go->AddComponent<Waiter>();
        w->StartSequence(w->Loop());
    }
    for (auto _ : state)
        Engine::Get().Tick(1.0f / 60.0f);
    state.counters["ns_per_resume"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_ResumeWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
