/*
 * Evaluates, measures and edits a chain of cubic curves held in the caller's flat point list.
 * Evaluation turns a spline-wide parameter into a curve's first index and a local parameter, then
 * blends that curve's four points. Lengths are sums over such evaluations, and the shares built
 * from them feed distributed evaluation. Edits other than Reset finish in EnforceMode, which
 * realigns the opposite handle. No state is kept here, so shares computed before an edit describe
 * the old shape until the caller asks for new ones.
 */
#include "game/course/SplineMath.h"

#include <algorithm>

namespace TBGameplay {

using engine::Vector3;
using Mode = SplineMath::BezierControlPointMode;

namespace {
constexpr float MIN_MEASURABLE_LENGTH = 1e-4f;  // local units

// Clamp to [0, 1] that reads NaN as 0, so a bad parameter can never index past the points.
float Clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
}  // namespace

Vector3 SplineMath::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                           const Vector3& p3, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    // The weights reduce to p0 alone at t = 0 and p3 alone at t = 1, so neighbouring curves meet
    // exactly at their shared anchor.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 SplineMath::BezierFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                          const Vector3& p3, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    // This is the rate per unit of the curve's own local parameter, not of the spline-wide one. It
    // is zero at an end whose handle sits on its anchor.
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

int SplineMath::CurveCount(int pointCount) {
    // Neighbouring curves share an anchor, so 4 points make 1 curve and 7 make 2.
    return pointCount > 0 ? (pointCount - 1) / 3 : 0;
}

float SplineMath::AccuracyToStepSize(float accuracy) {
    // The negated test also catches NaN, and it keeps zero away from the division. Accuracy 100
    // gives 0.01, while 2 would give 0.5 and is held at 0.2.
    if (!(accuracy > 0.0f))
        return 0.2f;
    return std::clamp(1.0f / accuracy, 0.001f, 0.2f);
}

int SplineMath::CurveStart(int pointCount, float v, float& local) {
    const int n = CurveCount(pointCount);
    // Callers pass v within [0, 1] and at least 4 points. With 7 points, v = 0.75 scales to 1.5:
    // curve 1, first point 3, local 0.5.
    const float scaled = v * float(n);
    int c = int(scaled);
    if (c >= n) {
        // v = 1 (or rounding up to n) is the end of the last curve, not a curve past it.
        local = 1.0f;
        return (n - 1) * 3;
    }
    local = scaled - float(c);
    return c * 3;
}

float SplineMath::DistributedToRaw(float t, int curveCount, std::span<const float> distribution) {
    // Shares may be out of step with the points, so the walk stops at the shorter of the two
    // counts.
    const int last = std::min(curveCount, int(distribution.size())) - 1;
    if (last < 0)
        return t;
    const float w = 1.0f / float(curveCount);
    // Walk the curves' shares until the one holding t; the last share takes whatever is left.
    int i = 0;
    float prev = 0.0f;
    float acc = distribution[0];
    // With shares 0.25 and 0.75, t = 0.625 passes the first and lies 0.375 into the second,
    // halfway, so the raw parameter is 0.5 + 0.5 * 0.5 = 0.75.
    while (acc < t && i < last) {
        prev = acc;
        ++i;
        acc = prev + distribution[size_t(i)];
    }
    const float share = distribution[size_t(i)];
    // A curve without length cannot be divided into; any t beyond its start goes straight to its
    // end.
    const float within = share > 0.0f ? (t - prev) / share : (t > prev ? 1.0f : 0.0f);
    // If the shares add up to slightly less than t, this can pass 1; Evaluate clamps it before
    // choosing a curve.
    return w * float(i) + w * within;
}

Vector3 SplineMath::Evaluate(std::span<const Vector3> points, std::span<const float> distribution,
                             float t, bool distributed) {
    const int count = int(points.size());
    if (count < 4)
        return count > 0 ? points[0] : Vector3(0.0f);
    int i;
    float local;
    // The end bypasses the shares, so their rounding cannot leave t = 1 short of the last anchor.
    if (t >= 1.0f) {
        i = count - 4;
        local = 1.0f;
    } else {
        const float v = distributed ? DistributedToRaw(t, CurveCount(count), distribution) : t;
        i = CurveStart(count, Clamp01(v), local);
    }
    return Bezier(points[size_t(i)], points[size_t(i) + 1], points[size_t(i) + 2],
                  points[size_t(i) + 3], local);
}

Vector3 SplineMath::EvaluateFirstDerivative(std::span<const Vector3> points, float t) {
    const int count = int(points.size());
    if (count < 4)
        return Vector3(0.0f);
    int i;
    float local;
    if (t >= 1.0f) {
        i = count - 4;
        local = 1.0f;
    } else {
        i = CurveStart(count, Clamp01(t), local);
    }
    return BezierFirstDerivative(points[size_t(i)], points[size_t(i) + 1], points[size_t(i) + 2],
                                 points[size_t(i) + 3], local);
}

float SplineMath::LengthApproximately(std::span<const Vector3> points, float startT, float endT,
                                      float accuracy) {
    const float lo = std::max(std::min(startT, endT), 0.0f);
    const float hi = std::min(std::max(startT, endT), 1.0f);
    if (!(hi > lo))
        return 0.0f;
    // The step is scaled to the span: accuracy 100 over 0.5 to 1 steps by 0.005, still about 100
    // chords.
    const float step = AccuracyToStepSize(accuracy) * (hi - lo);
    // Sampling is raw, with no shares passed, because Distribution builds the shares from these
    // very lengths.
    Vector3 prev = Evaluate(points, {}, lo, false);
    float sum = 0.0f;
    for (float t = lo + step; t < hi;) {
        const Vector3 p = Evaluate(points, {}, t, false);
        sum += engine::Vec::Distance(p, prev);
        prev = p;
        const float next = t + step;
        if (next <= t)
            break;  // a span so narrow that the step no longer moves t
        t = next;
    }
    // The last chord always runs to hi itself, so the measured span is complete even when the
    // steps do not land on it.
    return sum + engine::Vec::Distance(prev, Evaluate(points, {}, hi, false));
}

std::vector<float> SplineMath::Distribution(std::span<const Vector3> points) {
    const int n = CurveCount(int(points.size()));
    std::vector<float> shares(size_t(std::max(n, 0)));
    if (n == 0)
        return shares;
    const float w = 1.0f / float(n);
    const float total = LengthApproximately(points, 0.0f, 1.0f, 100.0f);
    // Rounding gives even a spline of coincident points a few millionths of length; shares of
    // that noise would be meaningless, so such a spline is paced evenly.
    const bool degenerate = !(total > MIN_MEASURABLE_LENGTH);
    for (int i = 0; i < n; ++i) {
        // Curve i covers the raw range from i/n to (i + 1)/n.
        shares[size_t(i)] =
            !degenerate
                ? LengthApproximately(points, w * float(i), w * float(i + 1), 100.0f) / total
                : w;
    }
    return shares;
}

void SplineMath::EnforceMode(std::vector<Vector3>& points, std::span<const Mode> modes, bool loop,
                             int index) {
    const int count = int(points.size());
    // An anchor and the handles on either side of it share one mode: points 2, 3 and 4 all give 1.
    const int modeIndex = ModeIndex(index);
    if (modeIndex < 0 || modeIndex >= int(modes.size()))
        return;
    const Mode mode = modes[size_t(modeIndex)];
    if (mode == Mode::Free)
        return;
    // The end anchors of an open spline have a handle on one side only, so there is nothing to
    // match.
    if (!loop && (modeIndex == 0 || modeIndex == int(modes.size()) - 1))
        return;

    const int middle = modeIndex * 3;
    int fixed;
    int enforced;
    // The edited handle stays and the one across moves. Around anchor 3, editing point 4 moves
    // point 2; editing point 2, or the anchor itself, moves point 4.
    if (middle < index) {
        fixed = middle + 1;
        enforced = middle - 1;
    } else {
        fixed = middle - 1;
        enforced = middle + 1;
    }
    // Only a loop reaches past its ends: the handle before anchor 0 is the one before the
    // closing anchor, and the handle after the closing anchor is the one after anchor 0.
    auto wrap = [count](int i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
    // With 7 points, −1 becomes 5 and 7 becomes 1.
    fixed = wrap(fixed);
    enforced = wrap(enforced);
    if (middle >= count || fixed < 0 || fixed >= count || enforced < 0 || enforced >= count)
        return;

    const Vector3& anchor = points[size_t(middle)];
    // Mirrored uses this offset as it is: with the anchor at x = 4 and the fixed handle at x = 3,
    // the other lands at x = 5.
    Vector3 tangent = anchor - points[size_t(fixed)];
    if (mode == Mode::Aligned) {
        const Vector3 direction = engine::Vec::Normalized(tangent);
        // A handle sitting on its anchor gives no direction; the other handle keeps its place.
        if (direction == Vector3(0.0f))
            return;
        // Aligned takes only the direction and keeps the enforced handle's own distance: if it was
        // 3 away from that anchor, it lands at x = 7.
        tangent = direction * engine::Vec::Distance(anchor, points[size_t(enforced)]);
    }
    points[size_t(enforced)] = anchor + tangent;
}

void SplineMath::SetControlPoint(std::vector<Vector3>& points, std::span<const Mode> modes,
                                 bool loop, int index, const Vector3& point) {
    const int count = int(points.size());
    if (index < 0 || index >= count)
        return;
    if (index % 3 == 0) {
        // Taken before the anchor is overwritten; adding the same offset to the handles preserves
        // their positions relative to it.
        const Vector3 delta = point - points[size_t(index)];
        if (loop) {
            if (index == 0) {
                points[1] += delta;
                points[size_t(count - 2)] += delta;
                points[size_t(count - 1)] = point;
            } else if (index == count - 1) {
                points[0] = point;
                points[1] += delta;
                points[size_t(index - 1)] += delta;
            } else {
                points[size_t(index - 1)] += delta;
                points[size_t(index + 1)] += delta;
            }
        } else {
            if (index > 0)
                points[size_t(index - 1)] += delta;
            if (index + 1 < count)
                points[size_t(index + 1)] += delta;
        }
    }
    points[size_t(index)] = point;
    // Must follow all the moves, since it reads the new anchor and handle positions.
    EnforceMode(points, modes, loop, index);
}

void SplineMath::SetControlPointMode(std::vector<Vector3>& points, std::vector<Mode>& modes,
                                     bool loop, int index, Mode mode) {
    const int modeIndex = ModeIndex(index);
    if (index < 0 || modeIndex >= int(modes.size()))
        return;
    modes[size_t(modeIndex)] = mode;
    if (loop) {
        // Points 0 and 1 are the ones governed by the first mode.
        if (index == 0 || index == 1) {
            modes.back() = mode;
        } else if (modeIndex == int(modes.size()) - 1) {
            modes.front() = mode;
        }
    }
    EnforceMode(points, modes, loop, index);
}

void SplineMath::CloseLoop(std::vector<Vector3>& points, std::vector<Mode>& modes) {
    if (points.empty())
        return;
    if (!modes.empty())
        modes.back() = modes.front();
    // A copy, because SetControlPoint takes the point by reference while writing to the same list.
    // Its offset is zero, so the call only joins the last point and enforces the mode.
    const Vector3 first = points.front();
    SetControlPoint(points, modes, true, 0, first);
}

void SplineMath::AddPointAtIndex(std::vector<Vector3>& points, std::vector<Mode>& modes, bool loop,
                                 int point) {
    const int count = int(points.size());
    if (point <= 0 || point * 3 >= count)
        return;
    const int i = point * 3;
    // Halfway along the straight line between the anchors, which need not lie on the curve, so the
    // shape can change.
    const Vector3 mid = (points[size_t(i - 3)] + points[size_t(i)]) * 0.5f;
    const Vector3 side(1.0f, 0.0f, 0.0f);
    const Vector3 inserted[] = {mid - side, mid, mid + side};
    // Inserting between the curve's two handles leaves each with its own anchor, and the new
    // anchor gets index i. Splitting curve 1 of 7 points puts the new ones at 5, 6 and 7.
    points.insert(points.begin() + (i - 1), std::begin(inserted), std::end(inserted));
    if (!modes.empty())
        modes.push_back(modes.back());
    EnforceMode(points, modes, loop, int(points.size()) - 4);
    if (loop) {
        points.back() = points.front();
        if (!modes.empty())
            modes.back() = modes.front();
        // Starting from index 0 keeps the handle before the closing anchor and adjusts point 1.
        EnforceMode(points, modes, loop, 0);
    }
}

void SplineMath::Reset(std::vector<Vector3>& points, std::vector<Mode>& modes) {
    // Handles at the thirds make x = 1 + 3t, so the parameter runs at an even pace.
    points = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)};
    modes = {Mode::Free, Mode::Free};
}

}  // namespace TBGameplay
