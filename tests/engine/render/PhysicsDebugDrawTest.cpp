/*
 * Follows debug lines from whoever makes them to the lines of a RenderFrame. The first fixture
 * connects the physics to the render system's sink and checks that collider outlines arrive only
 * while drawing is on and the sink is set. The last test fills the sink by hand from two sources.
 * The sink pointer and the drawing switch belong to shared systems, so they must be put back after
 * each test.
 */
#include "EngineFixture.h"
#include "engine/core/DebugLines.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
/// The physics given the render system's debug sink, as the game gives it, for one test.
class PhysicsDebugDraw : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::Get().SetDebugLineSink(&RenderSystem::Get().DebugLines());
    }
    // Undoes the set-up in reverse, so that neither the switch nor the pointer carries over into a
    // later test.
    void TearDown() override {
        Physics::SetDebugDraw(false);
        PhysicsSystem::Get().SetDebugLineSink(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(PhysicsDebugDraw, ColliderOutlinesReachTheFrameOnlyWhileSwitchedOn) {
    GameObject::Create("Box")->AddComponent<BoxCollider>();
    Physics::SetDebugDraw(false);
    // Frames run after each change of the switch, so the count reflects the new setting.
    Frames(2);
    size_t plain = RenderSystem::Get().BuildFrame().lines.size();
    Physics::SetDebugDraw(true);
    Frames(2);
    size_t debug = RenderSystem::Get().BuildFrame().lines.size();
    EXPECT_EQ(plain, 0u);
    EXPECT_GE(debug, 12u) << "a box outline has twelve edges";
}

TEST_F(PhysicsDebugDraw, ASystemWithoutTheSinkDrawsNothing) {
    GameObject::Create("Box")->AddComponent<BoxCollider>();
    PhysicsSystem::Get().SetDebugLineSink(nullptr);
    Physics::SetDebugDraw(true);
    Frames(2);
    EXPECT_GE(PhysicsSystem::Get().DebugLines().size(), 12u) << "the physics still gathers them";
    EXPECT_TRUE(RenderSystem::Get().BuildFrame().lines.empty());
}

}  // namespace

namespace {
using DebugLineSinkTest = EngineTest;

TEST_F(DebugLineSinkTest, EachSourceReplacesItsOwnLinesAndTheFrameDrawsThemAll) {
    const DebugLine a{{0, 0, 0}, {1, 0, 0}, Color(1, 0, 0)};
    const DebugLine b{{0, 0, 0}, {0, 1, 0}, Color(0, 1, 0)};
    const int navigation = 0, physics = 0;  // two sources: only their addresses count
    DebugLineSink& sink = RenderSystem::Get().DebugLines();
    sink.Set(&navigation, {a, b});
    sink.Set(&physics, {a});
    EXPECT_EQ(RenderSystem::Get().BuildFrame().lines.size(), 3u);
    // Replaces both navigation lines with one: 2 + 1 lines become 1 + 1.
    sink.Set(&navigation, {b});
    const RenderFrame frame = RenderSystem::Get().BuildFrame();
    ASSERT_EQ(frame.lines.size(), 2u);
    // The two lines start at the same point, so their far ends tell which came first.
    EXPECT_EQ(frame.lines[0].points[1], b.to) << "the first source to draw stays first";
    EXPECT_EQ(frame.lines[1].points[1], a.to);
    Engine::Get().Reset();
    EXPECT_TRUE(sink.All().empty()) << "a reset forgets them";
    EXPECT_TRUE(RenderSystem::Get().BuildFrame().lines.empty());
}

}  // namespace
