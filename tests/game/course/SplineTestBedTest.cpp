// The course kit's test bed (assets/scenes/SplineTestBed.json), the scene the game runs with
// `--scene SplineTestBed`: a looped spline carrying a platform, a ping-pong pattern of three
// movements, and the loop strewn with markers.
#include <cmath>
#include <utility>
#include <vector>

#include "CourseFixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "game/course/Pattern.h"
#include "game/course/PatternMovement.h"
#include "game/course/Spline.h"
#include "game/course/SplineDrawer.h"
#include "game/course/SplinePlacer.h"

using engine::Vector3;
using TBGameplay::Pattern;
using TBGameplay::Spline;

class SplineTestBedTest : public CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        engine::LogCapture log;
        engine::SceneManager::LoadSceneNow("scenes/SplineTestBed.json");
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        m_loop = Get<Spline>("Loop");
    }
    // Unit direction of the loop at the point nearest to position, by a finite difference of
    // positions (independent of how the loop works out its tangents); t is that point's fraction.
    Vector3 DirectionNear(const Vector3& position, float& t) {
        m_loop->FindClosestPoint(position, t, 1000);
        return engine::Vec::Normalized(m_loop->GetPoint(t + 0.0005f) -
                                       m_loop->GetPoint(t - 0.0005f));
    }
    Spline* m_loop = nullptr;
};

TEST_F(SplineTestBedTest, TheLoopIsClosedAndEven) {
    ASSERT_TRUE(m_loop);
    EXPECT_TRUE(m_loop->Loop());
    EXPECT_EQ(m_loop->CurveCount(), 4);
    ExpectNear(m_loop->GetPoint(0), m_loop->GetPoint(1));
    // Equal arc-length fractions are equal distances along the loop, although its four curves
    // differ in length.
    const float lap = m_loop->GetLengthApproximately(0, 1, 1000);
    float sum = 0;
    std::vector<float> quarters;
    for (int i = 0; i < 4; ++i) {
        float len = 0;
        Vector3 prev = m_loop->GetPoint(i * 0.25f);
        for (int k = 1; k <= 250; ++k) {
            const Vector3 p = m_loop->GetPoint(i * 0.25f + k * 0.001f);
            len += engine::Vec::Distance(p, prev);
            prev = p;
        }
        quarters.push_back(len);
        sum += len;
    }
    EXPECT_NEAR(sum, lap, lap * 0.01f);
    for (float q : quarters)
        EXPECT_NEAR(q, lap / 4, lap * 0.02f);
}

TEST_F(SplineTestBedTest, MarkersLineTheLoopFacingAlongIt) {
    ASSERT_TRUE(m_loop);
    auto* placer = m_loop->GetGameObject()->GetComponent<TBGameplay::SplinePlacer>();
    ASSERT_TRUE(placer);
    ASSERT_EQ(placer->Placed().size(), 16u);
    for (const auto& marker : placer->Placed()) {
        engine::Transform* t = marker->GetTransform();
        float at = 0;
        const Vector3 along = DirectionNear(t->Position(), at);
        EXPECT_GT(engine::Vec::Dot(t->Forward(), along), 0.999f) << marker->Name() << " at " << at;
        EXPECT_GT(t->Up().y, 0.7f);
    }
}

TEST_F(SplineTestBedTest, ThePlatformRidesTheLoopFacingAlongIt) {
    engine::Transform* platform = engine::GameObject::Find("Platform")->GetTransform();
    ASSERT_TRUE(m_loop);
    for (int second = 1; second <= 13; ++second) {
        Frames(60);
        float at = 0;
        const Vector3 nearest = m_loop->FindClosestPoint(platform->Position(), at, 1000);
        EXPECT_LT(engine::Vec::Distance(nearest, platform->Position()), 0.05f) << second << " s";
        // Twelve seconds a lap at an even pace.
        const float lapFraction = float(second % 12) / 12.0f;
        EXPECT_NEAR(std::remainder(at - lapFraction, 1.0f), 0.0f, 0.01f) << second << " s";
        const Vector3 along = DirectionNear(platform->Position(), at);
        EXPECT_GT(engine::Vec::Dot(platform->Forward(), along), 0.999f) << second << " s";
    }
}

TEST_F(SplineTestBedTest, TheShuttlePingPongsThroughItsThreeMovements) {
    Pattern* shuttle = Get<Pattern>("Shuttle");
    ASSERT_TRUE(shuttle);
    ASSERT_EQ(shuttle->Movements().size(), 3u);
    std::vector<std::pair<int, bool>> steps;
    for (int i = 0; i < 60 * 8; ++i) {
        std::pair<int, bool> now{shuttle->Current(), shuttle->PlayingBackwards()};
        if (steps.empty() || steps.back() != now)
            steps.push_back(now);
        Frames(1);
    }
    // 1.5 + 0.75 + 0.75 s forwards, then the same backwards: 6 s a round.
    const std::vector<std::pair<int, bool>> expected{{0, false}, {1, false}, {2, false},
                                                     {2, true},  {1, true},  {0, true},
                                                     {0, false}, {1, false}};
    EXPECT_EQ(steps, expected);
}

TEST_F(SplineTestBedTest, TheLoopIsDrawnAsALine) {
    auto* drawer = m_loop->GetGameObject()->GetComponent<TBGameplay::SplineDrawer>();
    ASSERT_TRUE(drawer && drawer->LineRender());
    const engine::LineRenderer* lr = drawer->LineRender();
    ASSERT_EQ(lr->PositionCount(), 101);
    for (int i = 0; i < lr->PositionCount(); i += 10) {
        float at = 0;
        const Vector3 nearest = m_loop->FindClosestPoint(lr->GetPosition(i), at, 1000);
        EXPECT_LT(engine::Vec::Distance(nearest, lr->GetPosition(i)), 0.05f) << i;
    }
}
