// Cost of one physics step in a race-sized scene: 100 bodies on a course (boxes, spheres and
// capsules driven by velocity changes, the way racers and hazards move), pickups and obstacles,
// and 500 downward ray casts against "Ground" (five per body: four feet and the body height).
// Target: median at most 0.6 ms for step plus rays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float STEP = 0.02f;
constexpr int BODIES = 100;
constexpr int RAYS_PER_BODY = 5;

struct Course {
    std::vector<Rigidbody*> bodies;
    uint32_t groundMask = 0;
};

Course BuildCourse() {
    Engine::Get().Reset();
    Course course;
    course.groundMask = LayerMask::GetMask({"Ground"});
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::NameToLayer("Ground"));
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < 10; ++i) {
        GameObject* pickup = GameObject::Create("Pickup");
        pickup->GetTransform()->SetPosition({-20.0f + 4.0f * float(i), 1, 14});
        pickup->AddComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* post = GameObject::Create("Post");
        post->SetLayer(Layers::NameToLayer("MovingObstacle"));
        post->GetTransform()->SetPosition({-20.0f + 4.0f * float(i), 1, -14});
        post->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    }
    for (int i = 0; i < BODIES; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->GetTransform()->SetPosition(
            {-12.0f + 2.5f * float(i % 10), 0.6f, -12.0f + 2.5f * float(i / 10)});
        if (i % 5 == 3)
            go->AddComponent<SphereCollider>();
        else if (i % 5 == 4)
            go->AddComponent<CapsuleCollider>()->SetDirection(0);
        else
            go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetFreezeRotation(i % 2 == 0);
        course.bodies.push_back(rb);
    }
    for (int i = 0; i < 50; ++i)
        Engine::Get().Tick(STEP);  // let everything settle on the ground
    return course;
}

// Each body is steered round the course's centre, as racers are, by a change of velocity.
void Drive(const Course& course) {
    for (Rigidbody* rb : course.bodies) {
        const Vector3 p = rb->GetTransform()->Position();
        const Vector3 tangent = Vec::Normalized(Vector3(-p.z, 0, p.x));
        const Vector3 v = rb->Velocity();
        rb->AddForce(Vector3(tangent.x * 3.0f - v.x, 0, tangent.z * 3.0f - v.z),
                     ForceMode::VelocityChange);
    }
}

int CastFeet(const Course& course) {
    static const Vector3 OFFSETS[RAYS_PER_BODY] = {
        {0.4f, 1, 0.4f}, {-0.4f, 1, 0.4f}, {0.4f, 1, -0.4f}, {-0.4f, 1, -0.4f}, {0, 1, 0}};
    int hits = 0;
    RaycastHit hit;
    for (Rigidbody* rb : course.bodies)
        for (const Vector3& o : OFFSETS)
            hits += Physics::Raycast(rb->GetTransform()->Position() + o, Vec::Down, hit,
                                     Physics::INFINITE_DISTANCE, course.groundMask);
    return hits;
}

// The machine is shared: besides the median, the fastest repetition shows the cost without
// interference from other work.
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void BM_PhysicsStepWithRays(benchmark::State& state) {
    Course course = BuildCourse();
    PhysicsSystem& physics = PhysicsSystem::Get();
    for (auto _ : state) {
        Drive(course);
        physics.FixedStep(STEP);
        benchmark::DoNotOptimize(CastFeet(course));
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStepWithRays)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

void BM_PhysicsStepOnly(benchmark::State& state) {
    Course course = BuildCourse();
    PhysicsSystem& physics = PhysicsSystem::Get();
    for (auto _ : state) {
        Drive(course);
        physics.FixedStep(STEP);
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStepOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

void BM_FiveHundredRays(benchmark::State& state) {
    Course course = BuildCourse();
    for (auto _ : state)
        benchmark::DoNotOptimize(CastFeet(course));
    Engine::Get().Reset();
}
BENCHMARK(BM_FiveHundredRays)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
