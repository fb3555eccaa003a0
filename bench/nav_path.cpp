// Path queries across a level-sized navigation mesh: a 3000 x 300 unit course with rows of box
// obstacles and raised platforms on ramps, as the AI asks about once a second per racer.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

using namespace engine;

namespace {

NavMeshGeometry Course() {
    NavMeshGeometry g;
    const float length = 3000, halfWidth = 150;
    g.AddQuad({0, 0, -halfWidth}, {0, 0, halfWidth}, {length, 0, halfWidth},
              {length, 0, -halfWidth});
    // Staggered rows of boxes the racers must weave between.
    for (int row = 0; row < 40; ++row) {
        float x = 100 + row * 70.0f;
        for (int k = 0; k < 4; ++k) {
            float z = -120 + k * 80.0f + ((row % 2) ? 40.0f : 0.0f);
            g.AddBox(glm::translate(Matrix4(1.0f), Vector3(x, 20, z)), Vector3(12, 20, 12));
        }
    }
    // Three raised platforms with a ramp up and down each.
    for (int p = 0; p < 3; ++p) {
        float x0 = 500 + p * 900.0f, top = 8;
        g.AddQuad({x0, 0, -60}, {x0, 0, 60}, {x0 + 40, top, 60}, {x0 + 40, top, -60});
        g.AddQuad({x0 + 40, top, -60}, {x0 + 40, top, 60}, {x0 + 160, top, 60},
                  {x0 + 160, top, -60});
        g.AddQuad({x0 + 160, top, -60}, {x0 + 160, top, 60}, {x0 + 200, 0, 60}, {x0 + 200, 0, -60});
    }
    return g;
}

const NavMeshData& Mesh() {
    static std::unique_ptr<NavMeshData> mesh = NavMeshData::Bake(Course(), NavMeshBuildSettings{});
    return *mesh;
}

void BM_PathAcrossLevel(benchmark::State& state) {
    const NavMeshData& mesh = Mesh();
    NavMeshPath path;
    const Vector3 starts[] = {{20, 0, -100}, {20, 0, 0}, {20, 0, 100}};
    const Vector3 ends[] = {{2980, 0, 100}, {2980, 0, 0}, {2980, 0, -100}};
    size_t i = 0;
    for (auto _ : state) {
        bool found = mesh.CalculatePath(starts[i % 3], ends[i % 3], NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(found);
        ++i;
    }
    state.counters["corners"] = double(path.corners.size());
    state.counters["polygons"] = double(mesh.PolygonCount());
}
BENCHMARK(BM_PathAcrossLevel)->Unit(benchmark::kMicrosecond);

void BM_PathShortHop(benchmark::State& state) {
    const NavMeshData& mesh = Mesh();
    NavMeshPath path;
    for (auto _ : state) {
        bool found = mesh.CalculatePath({1000, 0, -100}, {1150, 0, 100}, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PathShortHop)->Unit(benchmark::kMicrosecond);

void BM_BakeLevel(benchmark::State& state) {
    NavMeshGeometry course = Course();
    for (auto _ : state) {
        auto mesh = NavMeshData::Bake(course, NavMeshBuildSettings{});
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
