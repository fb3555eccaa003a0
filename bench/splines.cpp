// Cost of the spline queries that moving course pieces make every frame: a distributed
// position on a long spline (the walk over per-curve shares is linear in the curve count)
// and a closest-point search at the default accuracy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/Spline.h"
#include "game/course/SplineMath.h"

using engine::Vector3;
using TBGameplay::Spline;
using TBGameplay::SplineMath;

namespace {

// A winding spline of the given number of curves with uneven lengths.
std::vector<Vector3> WindingSpline(int curves) {
    std::vector<Vector3> points{Vector3(0)};
    Vector3 at(0);
    for (int i = 0; i < curves; ++i) {
        const float len = 2.0f + float(i % 5) * 3.0f;
        const Vector3 dir(std::cos(float(i) * 0.7f), 0.1f * float(i % 3),
                          std::sin(float(i) * 0.7f));
        points.push_back(at + dir * (len / 3.0f) + Vector3(0, 1, 0));
        points.push_back(at + dir * (2.0f * len / 3.0f) - Vector3(0, 1, 0));
        at += dir * len;
        points.push_back(at);
    }
    return points;
}

// A spline component of `curves` curves on a moved and turned object, answering in world space
// with arc-length evaluation: the most work a GetPoint can do.
Spline* MakeSpline(int curves) {
    engine::Engine::Get().Reset();
    engine::GameObject* go = engine::GameObject::Create("BenchSpline");
    go->GetTransform()->SetPosition(Vector3(3, 1, -2));
    go->GetTransform()->SetRotation(engine::Quat::Euler(0, 30, 0));
    Spline* spline = go->AddComponent<Spline>();
    spline->SetPoints(WindingSpline(curves));
    spline->SetModes(std::vector<Spline::BezierControlPointMode>(size_t(curves + 1)));
    spline->SetIsInWorldSpace(true);
    spline->SetDistributedEvaluation(true);
    spline->CalculateDistribution();
    return spline;
}

void BM_DistributedGetPoint20Curves(benchmark::State& state) {
    const Spline* spline = MakeSpline(20);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->GetPoint(t));
        t += 0.0137f;
        if (t > 1.0f)
            t -= 1.0f;
    }
}
BENCHMARK(BM_DistributedGetPoint20Curves);

void BM_FindClosestPointAccuracy100(benchmark::State& state) {
    const Spline* spline = MakeSpline(20);
    float t = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(spline->FindClosestPoint(Vector3(5, 0, 7), t, 100.0f));
}
BENCHMARK(BM_FindClosestPointAccuracy100);

// The walk over the shares is linear in the curve count.
void BM_DistributedGetPointByCurves(benchmark::State& state) {
    const Spline* spline = MakeSpline(int(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline->GetPoint(t));
        t += 0.0137f;
        if (t > 1.0f)
            t -= 1.0f;
    }
}
BENCHMARK(BM_DistributedGetPointByCurves)->Arg(1)->Arg(5)->Arg(20)->Arg(80);

void BM_CalculateDistribution20Curves(benchmark::State& state) {
    const std::vector<Vector3> points = WindingSpline(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(SplineMath::Distribution(points));
}
BENCHMARK(BM_CalculateDistribution20Curves);

}  // namespace

BENCHMARK_MAIN();
