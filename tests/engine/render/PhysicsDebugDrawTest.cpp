/*
 * Follows debug lines from their sources into the frame that RenderSystem builds. Physics outlines
 * appear only while their switch is on, and DebugLines keeps one list per source until that source
 * sets a new one or the engine is reset.
 */
#include "EngineFixture.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Engine.h"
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
    // The switch is static and would outlive this test's objects, so it is turned off again.
    Physics::SetDebugDraw(false);
    EXPECT_EQ(plain, 0u);
    EXPECT_GE(debug, 12u) << "a box outline has twelve edges";
}

}  // namespace

namespace {
using DebugLineSink = EngineTest;

TEST_F(DebugLineSink, EachSourceReplacesItsOwnLinesAndTheFrameDrawsThemAll) {
    const DebugLine a{{0, 0, 0}, {1, 0, 0}, Color(1, 0, 0)};
    const DebugLine b{{0, 0, 0}, {0, 1, 0}, Color(0, 1, 0)};
    DebugLines::Set(DebugLineSource::Navigation, {a, b});
    DebugLines::Set(DebugLineSource::Physics, {a});
    EXPECT_EQ(RenderSystem::Get().BuildFrame().lines.size(), 3u);
    DebugLines::Set(DebugLineSource::Navigation, {b});
    const RenderFrame frame = RenderSystem::Get().BuildFrame();
    ASSERT_EQ(frame.lines.size(), 2u);
    // Physics lines come before navigation lines, although navigation was set first: index 0 holds
    // a and index 1 holds b.
    EXPECT_EQ(frame.lines[1].points[1], b.to);
    Engine::Get().Reset();
    EXPECT_TRUE(DebugLines::All().empty()) << "a reset forgets them";
}

}  // namespace
