// One frame of watching a course's moving hazards for close passes (the whoosh), with 10 to 160
// moving boxes spread along a course, the listener walking past them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/race/HazardWhooshes.h"

using namespace engine;

namespace {

void BM_HazardWhooshesFrame(benchmark::State& state) {
    Engine::Get().Reset();
    const int count = int(state.range(0));
    const int layer = Layers::NameToLayer("MovingObstacle");
    std::vector<Transform*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Sweeper");
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize({14, 14, 22});
        movers.push_back(go->GetTransform());
    }
    HazardWhooshes whooshes;
    int passes = 0;
    float t = 0.0f;
    for (auto _ : state) {
        // The engine is not ticked in this loop, so the time covers moving the boxes and the
        // Update call, not a whole frame.
        t += 1.0f / 60.0f;
        // Boxes stand 20 units apart and swing 40 units to either side, each one radian ahead of
        // the one before, so neighbours cross the listener's line at different times.
        for (int i = 0; i < count; ++i)
            movers[size_t(i)]->SetPosition(
                {20.0f * float(i), 20.0f, 40.0f * std::sin(t + float(i))});
        // The listener covers half a unit a frame and wraps at the course's end: 10 boxes make 200
        // units, a lap of 400 frames.
        whooshes.Update({std::fmod(30.0f * t, 20.0f * float(count)), 20.0f, 0.0f}, 1.0f / 60.0f,
                        [&](const Vector3&, float) { ++passes; });
    }
    // Keeps the pass count, and so the callback's work, from being optimised away.
    benchmark::DoNotOptimize(passes);
    state.counters["movers"] = whooshes.Count();
    Engine::Get().Reset();
}
BENCHMARK(BM_HazardWhooshesFrame)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
