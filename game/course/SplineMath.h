#pragma once
// The geometry of a piecewise cubic Bezier spline, free of any scene object: evaluation,
// chord lengths, the arc-length share of each curve, closest-point sampling and the handle
// rules of the editing operations. Everything here works in the spline's local space; the
// Spline component owns the control points and adds the world transform.
//
// Point layout: index 3k is anchor k; 3k+1 and 3k+2 are the handles of curve k, which runs
// from anchor k to anchor k+1. A well-formed spline has 3n+1 points and n+1 modes.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace TBGameplay {

/// Static Bezier spline geometry over a control point list owned by someone else.
class SplineMath {
public:
    /// How the two handles of an anchor are kept consistent when one of them is edited.
    enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

    /// Cubic Bezier of four points at t (t clamped to [0, 1]).
    static engine::Vector3 Bezier(const engine::Vector3& p0, const engine::Vector3& p1,
                                  const engine::Vector3& p2, const engine::Vector3& p3, float t);
    /// First derivative of the cubic Bezier at t (t clamped to [0, 1]).
    static engine::Vector3 BezierFirstDerivative(const engine::Vector3& p0,
                                                 const engine::Vector3& p1,
                                                 const engine::Vector3& p2,
                                                 const engine::Vector3& p3, float t);

    /// Number of whole curves in a list of pointCount points: (pointCount − 1) / 3, at least 0.
    static int CurveCount(int pointCount);
    /// Index of the mode (anchor) that governs control point pointIndex.
    static int ModeIndex(int pointIndex) { return (pointIndex + 1) / 3; }
    /// Sampling step for an accuracy (roughly a sample count): 1/accuracy in [0.001, 0.2].
    static float AccuracyToStepSize(float accuracy);

    /// Maps an arc-length fraction t to the raw spline parameter using each curve's share of
    /// the length. Entries past the distribution's end are never read; an empty distribution
    /// leaves t unchanged.
    static float DistributedToRaw(float t, int curveCount, std::span<const float> distribution);
    /// Local position at t (raw parameter, or arc-length fraction when distributed is set).
    /// t ≥ 1 is the end of the last curve. Fewer than 4 points: the first point (or zero).
    static engine::Vector3 Evaluate(std::span<const engine::Vector3> points,
                                    std::span<const float> distribution, float t, bool distributed);
    /// Local first derivative at the raw parameter t (t ≥ 1 is the end of the last curve).
    static engine::Vector3 EvaluateFirstDerivative(std::span<const engine::Vector3> points,
                                                   float t);
    /// Chord length between two raw parameters (order-free, clamped to [0, 1]); the chord
    /// count follows accuracy over the measured span, not the whole spline.
    static float LengthApproximately(std::span<const engine::Vector3> points, float startT,
                                     float endT, float accuracy);
    /// Each curve's share of the total chord length (100 chords per curve and 100 for the
    /// whole, so the shares add up to about 1). A spline of zero length gets even shares.
    static std::vector<float> Distribution(std::span<const engine::Vector3> points);

    /// Samples pointAt(t) for t = 0, step, 2·step, ... (single-precision accumulation) while
    /// t < 1 and returns the sample nearest to position; t is that sample's parameter, −1 if
    /// nothing was sampled. Of equally near samples the first wins; t = 1 is never sampled.
    template <class PointAt>
    static engine::Vector3 FindClosestSample(PointAt&& pointAt, const engine::Vector3& position,
                                             float& t, float accuracy);

    /// Keeps the handle across the anchor of point index consistent with the one at index,
    /// as the anchor's mode says. End anchors of an open spline are never enforced.
    static void EnforceMode(std::vector<engine::Vector3>& points,
                            std::span<const BezierControlPointMode> modes, bool loop, int index);
    /// Moves one local control point; an anchor carries its handles with it, and on a loop
    /// the first and last anchors move together. Then enforces the mode.
    static void SetControlPoint(std::vector<engine::Vector3>& points,
                                std::span<const BezierControlPointMode> modes, bool loop, int index,
                                const engine::Vector3& point);
    /// Sets the mode governing a point (both ends of a loop share one) and enforces it.
    static void SetControlPointMode(std::vector<engine::Vector3>& points,
                                    std::vector<BezierControlPointMode>& modes, bool loop,
                                    int index, BezierControlPointMode mode);
    /// Closes a spline: the last mode copies the first and the last point joins point 0.
    static void CloseLoop(std::vector<engine::Vector3>& points,
                          std::vector<BezierControlPointMode>& modes);
    /// Splits curve point − 1 at the middle of its anchors with a new anchor and two handles
    /// one unit either side along x. Index 0 or one past the last curve changes nothing.
    static void AddPointAtIndex(std::vector<engine::Vector3>& points,
                                std::vector<BezierControlPointMode>& modes, bool loop, int point);
    /// One straight curve on the x axis from 1 to 4, both modes Free.
    static void Reset(std::vector<engine::Vector3>& points,
                      std::vector<BezierControlPointMode>& modes);

private:
    // First point index and local parameter of the curve that holds raw parameter v.
    static int CurveStart(int pointCount, float v, float& local);
};

template <class PointAt>
engine::Vector3 SplineMath::FindClosestSample(PointAt&& pointAt, const engine::Vector3& position,
                                              float& t, float accuracy) {
    t = -1.0f;
    float best = std::numeric_limits<float>::infinity();
    engine::Vector3 result(0.0f);
    const float step = AccuracyToStepSize(accuracy);
    for (float s = 0.0f; s < 1.0f; s += step) {
        const engine::Vector3 p = pointAt(s);
        const float d = engine::Vec::SqrMagnitude(position - p);
        if (d < best) {
            best = d;
            t = s;
            result = p;
        }
    }
    return result;
}

}  // namespace TBGameplay
