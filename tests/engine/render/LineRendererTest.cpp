/*
 * Builds lines on fresh objects and checks what LineRenderer::Collect hands over in a caller's
 * list of RenderLine: how width and colour taper, which space the points end up in, and when
 * nothing is handed over at all.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
class LineRendererTest : public EngineTest {};
}  // namespace

TEST_F(LineRendererTest, WidthAndColourFollowTheDistanceAlongTheLine) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // Unevenly spaced points: the taper follows distance, not the point index.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    // The points lie at 0, 1 and 4 units, so the middle one is a quarter of the way along: width 2
    // − 2 × 0.25 = 1.5, red 0.75, blue 0.25. Tapering by index would give 1.0 and 0.5 instead.
    line->SetWidth(2.0f, 0.0f);
    line->m_startColor = Color(1, 0, 0);
    line->m_endColor = Color(0, 0, 1);
    std::vector<RenderLine> out;
    line->Collect(out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].widths.size(), 3u);
    EXPECT_NEAR(out[0].widths[0], 2.0f, 1e-5f);
    EXPECT_NEAR(out[0].widths[1], 1.5f, 1e-5f);
    EXPECT_NEAR(out[0].widths[2], 0.0f, 1e-5f);
    EXPECT_NEAR(out[0].colors[1].r, 0.75f, 1e-5f);
    EXPECT_NEAR(out[0].colors[1].b, 0.25f, 1e-5f);
}

TEST_F(LineRendererTest, LocalSpaceLinesMoveWithTheirObject) {
    GameObject* go = GameObject::Create("Line");
    go->GetTransform()->SetPosition({10, 0, 0});
    go->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));  // +X turns to −Z
    auto* line = go->AddComponent<LineRenderer>();
    // The count comes first so that index 1 exists when it is set.
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 0, 0});
    for (bool world : {true, false}) {
        line->SetUseWorldSpace(world);
        std::vector<RenderLine> out;
        line->Collect(out);
        const Vector3 end = out.at(0).points.at(1);
        // In local space (1, 0, 0) turns to (0, 0, −1) and then shifts by 10 along X.
        const Vector3 expected = world ? Vector3(1, 0, 0) : Vector3(10, 0, -1);
        EXPECT_NEAR(end.x, expected.x, 1e-5f) << world;
        EXPECT_NEAR(end.z, expected.z, 1e-5f) << world;
    }
    // One point spans no segment, so no line may come out.
    line->SetPositionCount(1);
    std::vector<RenderLine> none;
    line->Collect(none);
    EXPECT_TRUE(none.empty());
}
