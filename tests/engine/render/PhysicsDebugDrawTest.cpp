#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
using PhysicsDebugDraw = EngineTest;

TEST_F(PhysicsDebugDraw, ColliderOutlinesReachTheFrameOnlyWhileSwitchedOn) {
    GameObject::Create("Box")->AddComponent<BoxCollider>();
    Physics::SetDebugDraw(false);
    Frames(2);
    size_t plain = RenderSystem::Get().BuildFrame().lines.size();
    Physics::SetDebugDraw(true);
    Frames(2);
    size_t debug = RenderSystem::Get().BuildFrame().lines.size();
    Physics::SetDebugDraw(false);
    EXPECT_EQ(plain, 0u);
    EXPECT_GE(debug, 12u) << "a box outline has twelve edges";
}

}  // namespace
