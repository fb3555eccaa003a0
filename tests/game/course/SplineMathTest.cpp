#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestMath.h"
#include "game/course/SplineMath.h"

using engine::Vector3;
using TBGameplay::SplineMath;
using Mode = SplineMath::BezierControlPointMode;

namespace {

// Straight curve from a to b with its handles at the thirds, so the raw parameter moves at an
// even pace within the curve.
void AppendStraightCurve(std::vector<Vector3>& points, const Vector3& a, const Vector3& b) {
    if (points.empty())
        points.push_back(a);
    points.push_back(a + (b - a) / 3.0f);
    points.push_back(a + (b - a) * (2.0f / 3.0f));
    points.push_back(b);
}

// Two curves along x: 0→1 and 1→4, the second three times as long as the first.
std::vector<Vector3> ShortThenLong() {
    std::vector<Vector3> points;
    AppendStraightCurve(points, Vector3(0, 0, 0), Vector3(1, 0, 0));
    AppendStraightCurve(points, Vector3(1, 0, 0), Vector3(4, 0, 0));
    return points;
}

// A bent three-curve spline with every point distinct.
std::vector<Vector3> ThreeCurves() {
    return {{0, 0, 0},  {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0},
            {5, -1, 1}, {6, 0, 2}, {7, 1, 3}, {8, 1, 2}, {9, 0, 0}};
}

}  // namespace

TEST(SplineMath, ResetGivesOneStraightFreeCurve) {
    std::vector<Vector3> points{{9, 9, 9}};
    std::vector<Mode> modes{Mode::Mirrored, Mode::Aligned, Mode::Aligned};
    SplineMath::Reset(points, modes);
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(points[size_t(i)], Vector3(float(i + 1), 0, 0), 0);
    EXPECT_EQ(modes, (std::vector<Mode>{Mode::Free, Mode::Free}));
    EXPECT_EQ(SplineMath::CurveCount(4), 1);
    ExpectNear(SplineMath::Evaluate(points, {}, 0.5f, false), Vector3(2.5f, 0, 0));
}

TEST(SplineMath, CurveCountTruncatesPartialCurves) {
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int count = 0; count <= 10; ++count)
        EXPECT_EQ(SplineMath::CurveCount(count), expected[count]) << count << " points";
}

TEST(SplineMath, AccuracyToStepSize) {
    struct Case {
        float accuracy, step;
    };
    const Case cases[] = {{0, 0.2f},  {-5, 0.2f},   {NAN, 0.2f},    {3, 0.2f},     {5, 0.2f},
                          {10, 0.1f}, {100, 0.01f}, {1000, 0.001f}, {5000, 0.001f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SplineMath::AccuracyToStepSize(c.accuracy), c.step) << c.accuracy;
}

TEST(SplineMath, ParameterAtAndPastTheEnds) {
    // Five and six points still make one curve, but t ≥ 1 always reads the last stored point.
    std::vector<Vector3> points = ThreeCurves();
    for (size_t count : {4u, 5u, 6u, 7u, 10u}) {
        std::vector<Vector3> p(points.begin(), points.begin() + long(count));
        const std::vector<float> d = SplineMath::Distribution(p);
        for (bool distributed : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " points, distributed " << distributed);
            ExpectNear(SplineMath::Evaluate(p, d, 1.0f, distributed), p.back(), 0);
            ExpectNear(SplineMath::Evaluate(p, d, 7.5f, distributed), p.back(), 0);
            ExpectNear(SplineMath::Evaluate(p, d, 0.0f, distributed), p.front(), 0);
            ExpectNear(SplineMath::Evaluate(p, d, -3.0f, distributed), p.front(), 0);
            ExpectNear(SplineMath::Evaluate(p, d, NAN, distributed), p.front(), 0);
        }
    }
    // Just below 1 stays on the last curve, near its end.
    ExpectNear(SplineMath::Evaluate(points, {}, 0.9999999f, false), points.back(), 1e-3f);
}

TEST(SplineMath, TooFewPointsNeverReadPastTheList) {
    const std::vector<Vector3> one{{5, 6, 7}};
    ExpectNear(SplineMath::Evaluate(one, {}, 0.5f, true), Vector3(5, 6, 7), 0);
    ExpectNear(SplineMath::Evaluate({}, {}, 0.5f, false), Vector3(0), 0);
    ExpectNear(SplineMath::EvaluateFirstDerivative(one, 0.5f), Vector3(0), 0);
    EXPECT_TRUE(SplineMath::Distribution(one).empty());
    EXPECT_EQ(SplineMath::LengthApproximately(one, 0, 1, 100), 0.0f);
}

TEST(SplineMath, RawParameterSplitsCurvesEvenly) {
    const std::vector<Vector3> p = ThreeCurves();
    // Each curve gets a third of the parameter whatever its length.
    ExpectNear(SplineMath::Evaluate(p, {}, 1.0f / 3.0f, false), p[3], 1e-4f);
    ExpectNear(SplineMath::Evaluate(p, {}, 2.0f / 3.0f, false), p[6], 1e-4f);
    ExpectNear(SplineMath::Evaluate(p, {}, 0.5f, false),
               SplineMath::Bezier(p[3], p[4], p[5], p[6], 0.5f));
    // The derivative at the end of the last curve.
    ExpectNear(SplineMath::EvaluateFirstDerivative(p, 1.0f), 3.0f * (p[9] - p[8]));
    ExpectNear(SplineMath::EvaluateFirstDerivative(p, 2.0f), 3.0f * (p[9] - p[8]));
    ExpectNear(SplineMath::EvaluateFirstDerivative(p, -1.0f), 3.0f * (p[1] - p[0]));
}

TEST(SplineMath, LengthIsOrderFreeClampedAndZeroWhenEmpty) {
    const std::vector<Vector3> p = ThreeCurves();
    for (float accuracy : {5.0f, 37.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(SplineMath::LengthApproximately(p, 0.8f, 0.2f, accuracy),
                        SplineMath::LengthApproximately(p, 0.2f, 0.8f, accuracy));
        EXPECT_FLOAT_EQ(SplineMath::LengthApproximately(p, -2.0f, 3.0f, accuracy),
                        SplineMath::LengthApproximately(p, 0.0f, 1.0f, accuracy));
        EXPECT_EQ(SplineMath::LengthApproximately(p, 0.4f, 0.4f, accuracy), 0.0f);
        EXPECT_EQ(SplineMath::LengthApproximately(p, 1.5f, 2.0f, accuracy), 0.0f);
    }
    // A straight curve is measured exactly whatever the chord count.
    const std::vector<Vector3> line = ShortThenLong();
    EXPECT_NEAR(SplineMath::LengthApproximately(line, 0, 1, 7), 4.0f, 1e-4f);
    EXPECT_NEAR(SplineMath::LengthApproximately(line, 0.5f, 1, 100), 3.0f, 1e-4f);
    // A span too narrow for its step to move t still ends.
    EXPECT_GE(SplineMath::LengthApproximately(p, 0.9f, std::nextafter(0.9f, 1.0f), 1000), 0.0f);
}

TEST(SplineMath, EvenlySpacedStraightSplineHasEvenShares) {
    std::vector<Vector3> p;
    for (int i = 0; i < 5; ++i)
        AppendStraightCurve(p, Vector3(float(i) * 2, 0, 0), Vector3(float(i + 1) * 2, 0, 0));
    const std::vector<float> d = SplineMath::Distribution(p);
    ASSERT_EQ(d.size(), 5u);
    for (float share : d)
        EXPECT_NEAR(share, 0.2f, 1e-5f);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        ExpectNear(SplineMath::Evaluate(p, d, t, true), SplineMath::Evaluate(p, d, t, false),
                   1e-4f);
}

TEST(SplineMath, DistributionEvensThePaceAcrossCurvesOfDifferentLength) {
    const std::vector<Vector3> p = ShortThenLong();
    const std::vector<float> d = SplineMath::Distribution(p);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0], 0.25f, 1e-4f);
    EXPECT_NEAR(d[1], 0.75f, 1e-4f);
    // Raw: half the parameter is the first (short) curve. Distributed: a quarter of the length.
    ExpectNear(SplineMath::Evaluate(p, d, 0.5f, false), Vector3(1, 0, 0));
    ExpectNear(SplineMath::Evaluate(p, d, 0.25f, true), Vector3(1, 0, 0), 1e-3f);
    struct Case {
        float t;
        float x;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.1f, 0.4f}, {0.5f, 2.0f}, {0.625f, 2.5f}, {0.9f, 3.6f}};
    for (const Case& c : cases)
        ExpectNear(SplineMath::Evaluate(p, d, c.t, true), Vector3(c.x, 0, 0), 1e-3f);
}

TEST(SplineMath, DistributedWalkNeverReadsPastTheShares) {
    const std::vector<Vector3> p = ShortThenLong();
    // Shares that add up to less than 1: the last one absorbs the rest and the end is reached.
    const std::vector<float> low{0.2f, 0.6f};
    ExpectNear(SplineMath::Evaluate(p, low, 0.95f, true), Vector3(4, 0, 0), 1e-4f);
    // Stale shares from a spline with fewer curves, and none at all.
    const std::vector<float> stale{1.0f};
    ExpectNear(SplineMath::Evaluate(p, stale, 0.5f, true), Vector3(0.5f, 0, 0), 1e-4f);
    ExpectNear(SplineMath::Evaluate(p, {}, 0.5f, true), SplineMath::Evaluate(p, {}, 0.5f, false));
    // A zero-length spline gets even shares instead of dividing by zero.
    const std::vector<Vector3> dot(7, Vector3(2, 2, 2));
    const std::vector<float> d = SplineMath::Distribution(dot);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FLOAT_EQ(d[0], 0.5f);
    ExpectNear(SplineMath::Evaluate(dot, d, 0.7f, true), Vector3(2, 2, 2), 1e-5f);
    // A zero-length curve among others: no NaN.
    std::vector<Vector3> mixed = ShortThenLong();
    AppendStraightCurve(mixed, Vector3(4, 0, 0), Vector3(4, 0, 0));
    const std::vector<float> md = SplineMath::Distribution(mixed);
    EXPECT_NEAR(md[2], 0.0f, 1e-5f);
    for (float t : {0.3f, 0.99f, 0.999999f}) {
        const Vector3 v = SplineMath::Evaluate(mixed, md, t, true);
        EXPECT_FALSE(std::isnan(v.x)) << t;
    }
}

TEST(SplineMath, ClosestSampleBeyondAnOpenEndStopsBelowOne) {
    const std::vector<Vector3> p = ShortThenLong();
    auto at = [&](float t) { return SplineMath::Evaluate(p, {}, t, false); };
    // Step 0.01 accumulated in single precision reaches 0.9999993 on its 101st sample.
    struct Case {
        float accuracy;
        int samples;
        float lastT;
    };
    const Case cases[] = {{100, 101, 0.99999934f}, {5, 5, 0.8f}, {0, 5, 0.8f}};
    for (const Case& c : cases) {
        int samples = 0;
        float last = -1;
        auto counting = [&](float t) {
            ++samples;
            last = t;
            return at(t);
        };
        float t = 7;
        const Vector3 found =
            SplineMath::FindClosestSample(counting, Vector3(10, 0, 0), t, c.accuracy);
        EXPECT_EQ(samples, c.samples) << c.accuracy;
        EXPECT_LT(t, 1.0f);
        EXPECT_NEAR(t, c.lastT, 1e-6f);
        EXPECT_EQ(t, last);
        ExpectNear(found, at(t), 0);
        EXPECT_LT(found.x, 4.0f);
    }
}

TEST(SplineMath, ClosestSampleOfEqualDistancesIsTheFirst) {
    // The middle curve has all four points at the origin, so several samples land exactly on
    // it; the earliest of them wins.
    std::vector<Vector3> p;
    AppendStraightCurve(p, Vector3(-4, 0, 0), Vector3(0, 0, 0));
    AppendStraightCurve(p, Vector3(0, 0, 0), Vector3(0, 0, 0));
    AppendStraightCurve(p, Vector3(0, 0, 0), Vector3(4, 0, 0));
    float t = 0;
    const Vector3 found = SplineMath::FindClosestSample(
        [&](float s) { return SplineMath::Evaluate(p, {}, s, false); }, Vector3(0, 1, 0), t, 10);
    EXPECT_NEAR(t, 0.4f, 1e-5f);
    ExpectNear(found, Vector3(0), 0);
}

// ---- handle modes -------------------------------------------------------------------------

TEST(SplineMath, MirroredAnchorOnOpenSpline) {
    std::vector<Vector3> p = ThreeCurves();
    std::vector<Mode> modes(4, Mode::Mirrored);
    const std::vector<Vector3> before = p;
    // Point 2 is the handle before anchor 1 (point 3): point 4 becomes its mirror image.
    SplineMath::SetControlPoint(p, modes, false, 2, Vector3(2, 3, 1));
    ExpectNear(p[2], Vector3(2, 3, 1), 0);
    ExpectNear(p[4], 2.0f * p[3] - p[2]);
    for (size_t i : {0u, 1u, 3u, 5u, 6u, 9u})
        ExpectNear(p[i], before[i], 0);
    // Point 1 belongs to anchor 0, an end of an open spline: nothing else moves.
    std::vector<Vector3> q = p;
    SplineMath::SetControlPoint(q, modes, false, 1, Vector3(-4, 2, 2));
    for (size_t i = 0; i < q.size(); ++i)
        if (i != 1)
            ExpectNear(q[i], p[i], 0);
    // The handle after anchor 1 drives the one before it.
    SplineMath::SetControlPoint(q, modes, false, 4, Vector3(5, 0, 0));
    ExpectNear(q[2], 2.0f * q[3] - q[4]);
}

TEST(SplineMath, AlignedAndFreeHandles) {
    struct Case {
        Mode mode;
        bool loop;
    };
    const Case cases[] = {
        {Mode::Aligned, false}, {Mode::Aligned, true}, {Mode::Free, false}, {Mode::Free, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " loop " << c.loop);
        std::vector<Vector3> p = ThreeCurves();
        if (c.loop)
            p.back() = p.front();
        std::vector<Mode> modes(4, c.mode);
        const Vector3 otherBefore = p[4];
        const float otherLength = engine::Vec::Distance(p[4], p[3]);
        SplineMath::SetControlPoint(p, modes, c.loop, 2, Vector3(1, 4, 2));
        if (c.mode == Mode::Free) {
            ExpectNear(p[4], otherBefore, 0);
        } else {
            // Opposite direction, own length.
            EXPECT_NEAR(engine::Vec::Distance(p[4], p[3]), otherLength, 1e-4f);
            ExpectNear(engine::Vec::Normalized(p[4] - p[3]), engine::Vec::Normalized(p[3] - p[2]));
        }
    }
}

TEST(SplineMath, AlignedHandleOnItsAnchorLeavesTheOtherAlone) {
    std::vector<Vector3> p = ThreeCurves();
    std::vector<Mode> modes(4, Mode::Aligned);
    const Vector3 other = p[4];
    SplineMath::SetControlPoint(p, modes, false, 2, p[3]);
    ExpectNear(p[4], other, 0);
}

TEST(SplineMath, LoopEnforcesAcrossTheJoin) {
    for (Mode mode : {Mode::Mirrored, Mode::Aligned}) {
        std::vector<Vector3> p = ThreeCurves();
        p.back() = p.front();
        const int last = int(p.size()) - 1;
        std::vector<Mode> modes(4, mode);
        // Point 1 (after anchor 0) drives the handle before the closing anchor, and back.
        SplineMath::SetControlPoint(p, modes, true, 1, Vector3(1, 2, 0));
        ExpectNear(engine::Vec::Normalized(p[size_t(last - 1)] - p[0]),
                   engine::Vec::Normalized(p[0] - p[1]));
        if (mode == Mode::Mirrored)
            ExpectNear(p[size_t(last - 1)], 2.0f * p[0] - p[1]);
        SplineMath::SetControlPoint(p, modes, true, last - 1, Vector3(-2, 0, -1));
        ExpectNear(engine::Vec::Normalized(p[1] - p[0]),
                   engine::Vec::Normalized(p[0] - p[size_t(last - 1)]));
    }
}

TEST(SplineMath, OpenEndAnchorsAreNeverEnforced) {
    std::vector<Vector3> p = ThreeCurves();
    std::vector<Mode> modes(4, Mode::Mirrored);
    const std::vector<Vector3> before = p;
    SplineMath::SetControlPoint(p, modes, false, 8, Vector3(8, 5, 5));
    for (size_t i = 0; i < p.size(); ++i)
        if (i != 8)
            ExpectNear(p[i], before[i], 0);
}

TEST(SplineMath, MovingAnAnchorCarriesItsHandles) {
    const Vector3 delta(0.5f, -1, 2);
    {  // Open: anchor 0 takes only its one handle; an inner anchor takes both.
        std::vector<Vector3> p = ThreeCurves();
        const std::vector<Vector3> b = p;
        std::vector<Mode> modes(4, Mode::Free);
        SplineMath::SetControlPoint(p, modes, false, 0, b[0] + delta);
        ExpectNear(p[0], b[0] + delta, 0);
        ExpectNear(p[1], b[1] + delta, 0);
        ExpectNear(p[8], b[8], 0);
        SplineMath::SetControlPoint(p, modes, false, 3, b[3] + delta);
        ExpectNear(p[2], b[2] + delta, 0);
        ExpectNear(p[4], b[4] + delta, 0);
        SplineMath::SetControlPoint(p, modes, false, 9, b[9] + delta);
        ExpectNear(p[8], b[8] + delta, 0);
    }
    {  // Loop: anchor 0 moves points 1 and count − 2 and becomes the last point too.
        std::vector<Vector3> p = ThreeCurves();
        p.back() = p.front();
        const std::vector<Vector3> b = p;
        std::vector<Mode> modes(4, Mode::Free);
        SplineMath::SetControlPoint(p, modes, true, 0, b[0] + delta);
        ExpectNear(p[1], b[1] + delta, 0);
        ExpectNear(p[8], b[8] + delta, 0);
        ExpectNear(p[9], b[0] + delta, 0);
        ExpectNear(p[2], b[2], 0);
        // The closing anchor moves anchor 0 and both handles around the join.
        const std::vector<Vector3> c = p;
        SplineMath::SetControlPoint(p, modes, true, 9, c[9] - delta);
        ExpectNear(p[0], c[9] - delta, 0);
        ExpectNear(p[1], c[1] - delta, 0);
        ExpectNear(p[8], c[8] - delta, 0);
    }
}

TEST(SplineMath, ModesOfALoopShareTheJoin) {
    std::vector<Vector3> p = ThreeCurves();
    p.back() = p.front();
    std::vector<Mode> modes(4, Mode::Free);
    SplineMath::SetControlPointMode(p, modes, true, 1, Mode::Mirrored);
    EXPECT_EQ(modes.front(), Mode::Mirrored);
    EXPECT_EQ(modes.back(), Mode::Mirrored);
    ExpectNear(p[8], 2.0f * p[0] - p[1]);  // enforced at once
    SplineMath::SetControlPointMode(p, modes, true, 8, Mode::Aligned);
    EXPECT_EQ(modes.front(), Mode::Aligned);
    EXPECT_EQ(modes.back(), Mode::Aligned);
    // On an open spline the ends keep their own modes.
    std::vector<Mode> open(4, Mode::Free);
    std::vector<Vector3> q = ThreeCurves();
    SplineMath::SetControlPointMode(q, open, false, 0, Mode::Mirrored);
    EXPECT_EQ(open.back(), Mode::Free);
}

TEST(SplineMath, ClosingALoopJoinsTheEnds) {
    std::vector<Vector3> p = ThreeCurves();
    std::vector<Mode> modes{Mode::Mirrored, Mode::Free, Mode::Free, Mode::Free};
    SplineMath::CloseLoop(p, modes);
    EXPECT_EQ(modes.back(), Mode::Mirrored);
    ExpectNear(p.back(), p.front(), 0);
    ExpectNear(p[8], 2.0f * p[0] - p[1]);
}

TEST(SplineMath, AddPointAtIndexEdges) {
    const std::vector<Vector3> base = ThreeCurves();  // 3 curves: valid indexes 1 to 3
    for (int bad : {-1, 0, 4, 5}) {
        std::vector<Vector3> p = base;
        std::vector<Mode> modes(4, Mode::Free);
        SplineMath::AddPointAtIndex(p, modes, false, bad);
        EXPECT_EQ(p, base) << bad;
        EXPECT_EQ(modes.size(), 4u) << bad;
    }
    for (int index : {1, 3}) {
        std::vector<Vector3> p = base;
        std::vector<Mode> modes{Mode::Free, Mode::Free, Mode::Free, Mode::Aligned};
        SplineMath::AddPointAtIndex(p, modes, false, index);
        ASSERT_EQ(p.size(), 13u) << index;
        const size_t i = size_t(index) * 3;
        const Vector3 mid = (base[i - 3] + base[i]) * 0.5f;
        // The new anchor sits between the handles of the split curve.
        ExpectNear(p[i - 2], base[i - 2], 0);
        ExpectNear(p[i - 1], mid - Vector3(1, 0, 0), 0);
        ExpectNear(p[i], mid, 0);
        ExpectNear(p[i + 1], mid + Vector3(1, 0, 0), 0);
        ExpectNear(p[i + 2], base[i - 1], 0);
        ExpectNear(p.back(), base.back(), 0);
        EXPECT_EQ(modes.size(), 5u);
        EXPECT_EQ(modes.back(), Mode::Aligned);
    }
}

TEST(SplineMath, AddPointAtIndexKeepsALoopClosed) {
    std::vector<Vector3> p = ThreeCurves();
    std::vector<Mode> modes(4, Mode::Mirrored);
    SplineMath::CloseLoop(p, modes);
    SplineMath::AddPointAtIndex(p, modes, true, 3);
    ASSERT_EQ(p.size(), 13u);
    ExpectNear(p.back(), p.front(), 0);
    EXPECT_EQ(modes.back(), modes.front());
    ExpectNear(p[11], 2.0f * p[0] - p[1]);
}
