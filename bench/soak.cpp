// A long session: 200 races of self-play in one process, as a player who never stops. Whatever a
// race creates must leave with it, so the physics world at the start of a race, and the frame
// time during it, are the same after 200 races as the first time the same level came round.
// Counters: bodies_first / bodies_after (rigid bodies in the world at the start of the level's
// first and last visit), median_ms_first / median_ms_after (median frame of those two races, in
// the thread's CPU time).
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FrameTimeHistogram.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/shell/RenderApp.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/AGScenarioManager.h"
#include "game/race/AutoPlayer.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int RACES = 200;

// The frame is timed in the CPU time of this thread: on a shared machine, wall time would also
// count the moments other programs held the core, which change over a long run.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Visit {
    size_t bodies = 0;
    FrameTimeHistogram frames;
};

void BM_Soak(benchmark::State& state) {
    Log::SetInfoEnabled(false);
    for (auto _ : state) {
        Engine::Get().Reset();
        RenderApp::UseNullRenderer();
        Random::InitState(77);
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        RunReport::Fields()["races"] = nlohmann::json::array();
        SceneManager::LoadSceneNow(SceneManager::BuildList().front().name);
        GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
        const nlohmann::json& races = RunReport::Fields()["races"];
        std::map<int, Visit> first, last;  // by scenario
        Visit* current = nullptr;
        size_t seen = 0;
        int lastLevel = 0;
        for (;;) {
            if (races.size() != seen) {  // a race began
                seen = races.size();
                if (seen > size_t(RACES))
                    break;  // race 200 is over
                const int level = races.back().value("level", 0);
                const int n = std::max(1, int(AGScenarioManager::Instance()->m_scenarios.size()));
                const int scenario = level % n;
                Visit& v = first.count(scenario) ? last[scenario] : first[scenario];
                v = Visit{};
                v.bodies = PhysicsSystem::Get().BodyCount();
                current = &v;
                lastLevel = scenario;
            }
            const double t0 = ThreadCpuMs();
            Engine::Get().Tick(FRAME);
            const double t1 = ThreadCpuMs();
            if (current)
                current->frames.Add(t1 - t0);
        }
        state.counters["races"] = double(RACES);
        state.counters["bodies_first"] = double(first[lastLevel].bodies);
        state.counters["bodies_after"] = double(last[lastLevel].bodies);
        state.counters["median_ms_first"] = first[lastLevel].frames.Percentile(0.5);
        state.counters["median_ms_after"] = last[lastLevel].frames.Percentile(0.5);
    }
    Engine::Get().Reset();
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
