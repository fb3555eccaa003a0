// Frame cost of the animation pass: many animated objects, each posing a small hierarchy (a
// bobbing body, two swinging legs, a tinted badge) and firing a footstep event per pass.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {
class Badge : public Component {
public:
    // The clip reaches this component by text alone, m_tint.a in a curve and Footstep in its
    // events, so both must be registered here under those names.
    static void Reflect(TypeBuilder<Badge>& t) {
        ENGINE_FIELD(t, m_tint);
        t.Method("Footstep", &Badge::Footstep);
    }
    void Footstep() { ++m_steps; }
    Color m_tint;
    int m_steps = 0;
};
ENGINE_REGISTER_COMPONENT(Badge);

// Each key starts with its time and value. The legs swing in opposition: at 0.4 s LegL is at 30
// and LegR at -30. The position, rotation and scale curves end on their starting value, so the
// loop has no jump there; the tint's alpha runs from 1 to 0.5 and starts over.
const char* WALK = R"({"states": [{"name": "Walk", "clip": {"length": 0.8, "wrapMode": "Loop",
  "curves": [
    {"property": "localPosition.y", "curve": [[0, 0, 0, 0], [0.4, 0.2, 0, 0], [0.8, 0, 0, 0]]},
    {"property": "localRotation.z", "curve": [[0, -3, 0, 0], [0.4, 3, 0, 0], [0.8, -3, 0, 0]]},
    {"path": "LegL", "property": "localRotation.x", "curve": [[0, -30, 0, 0], [0.4, 30, 0, 0], [0.8, -30, 0, 0]]},
    {"path": "LegR", "property": "localRotation.x", "curve": [[0, 30, 0, 0], [0.4, -30, 0, 0], [0.8, 30, 0, 0]]},
    {"path": "LegL/Foot", "property": "localScale.y", "curve": [[0, 1, 0, 0], [0.4, 0.8, 0, 0], [0.8, 1, 0, 0]]},
    {"component": "Badge", "property": "m_tint.a", "curve": [[0, 1, 0, 0], [0.8, 0.5, 0, 0]]}],
  "events": [{"time": 0.0, "function": "Footstep"}, {"time": 0.4, "function": "Footstep"}]}}]})";

// One frame of the animation pass with N animated walkers; reports the cost per animator.
void BM_AnimationPass(benchmark::State& state) {
    Engine::Get().Reset();
    std::string error;
    auto controller =
        AnimatorController::FromJson(nlohmann::json::parse(WALK), "walk.controller.json", error);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* body = GameObject::Create("Walker");
        // Names and nesting must match the clip's paths LegL, LegR and LegL/Foot.
        GameObject* legL = GameObject::Create("LegL", body->GetTransform());
        GameObject::Create("Foot", legL->GetTransform());
        GameObject::Create("LegR", body->GetTransform());
        body->AddComponent<Badge>();
        auto* a = body->AddComponent<Animator>();
        a->SetController(controller);
        // Start offsets run from 0 to 15/16 in steps of 1/16, so the walkers are spread over the
        // clip instead of moving in step.
        a->Play("Walk", 0, float(i % 16) / 16.0f);
    }
    // One untimed frame keeps the new objects' first-frame work out of the measurement.
    Engine::Get().Tick(1.0f / 60.0f);
    for (auto _ : state)
        Engine::Get().Tick(1.0f / 60.0f);
    // Inverting the rate gives seconds per animator per frame: 1000 walkers at 200 microseconds a
    // frame come to 2e-7, which is 200 ns.
    state.counters["ns_per_animator"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_AnimationPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
