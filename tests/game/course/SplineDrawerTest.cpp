#include <cmath>
#include <vector>

#include "CourseFixture.h"
#include "game/course/Spline.h"
#include "game/course/SplineDrawer.h"

using engine::Vector3;
using TBGameplay::Spline;
using TBGameplay::SplineDrawer;

class SplineDrawerTest : public CourseTest {};

TEST_F(SplineDrawerTest, SampleCountsForWholeAndFractionalAccuracy) {
    struct Case { float accuracy; size_t count; float last; };
    const Case cases[] = {{100, 101, 0.99999934f}, {2.5f, 3, 0.8f}, {1, 2, 1.0f}, {0, 1, 0.0f},
                          {0.5f, 1, 0.0f}, {-1, 0, 0.0f}, {NAN, 1, 0.0f}};
    for (const Case& c : cases) {
        const std::vector<float> params = SplineDrawer::SampleParameters(c.accuracy);
        ASSERT_EQ(params.size(), c.count) << c.accuracy;
        if (params.empty()) continue;
        EXPECT_EQ(params[0], 0.0f);
        EXPECT_NEAR(params.back(), c.last, 1e-6f) << c.accuracy;
    }
    const std::vector<float> fractional = SplineDrawer::SampleParameters(2.5f);
    EXPECT_NEAR(fractional[1], 0.4f, 1e-6f);
}

TEST_F(SplineDrawerTest, PointsAreWhatGetPointAnswers) {
    LoadScene(R"({"objects": [{"name": "Rail", "position": [0, 2, 0], "components": [{"type": "Spline",
        "m_isInWorldSpace": true, "m_points": [[0,0,0], [1,0,0], [2,0,0], [3,0,0]], "m_modes": ["Free", "Free"]}]}]})");
    const Spline* rail = Get<Spline>("Rail");
    ASSERT_TRUE(rail);
    const std::vector<Vector3> points = SplineDrawer::SamplePoints(*rail, 2.5f);
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], Vector3(0, 2, 0));
    ExpectNear(points[1], Vector3(1.2f, 2, 0));
    ExpectNear(points[2], Vector3(2.4f, 2, 0));
}
