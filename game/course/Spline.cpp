/*
 * Wraps a Bezier curve stored as control points in the object's local space, leaving the curve
 * arithmetic to SplineMath. Awake fills in an empty spline, repairs the mode list and then builds
 * the arc-length table that evenly spaced evaluation reads. Point and velocity queries evaluate
 * locally and convert to world space on the way out when m_isInWorldSpace is set; SetControlPoint
 * converts the other way. Edits do not rebuild the table, so CalculateDistribution must follow
 * them.
 */
#include "game/course/Spline.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace TBGameplay {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Spline, Spline);

void Spline::Reflect(engine::TypeBuilder<Spline>& t) {
    ENGINE_FIELD(t, m_points);
    ENGINE_FIELD(t, m_modes);
    ENGINE_FIELD(t, m_loop);
    ENGINE_FIELD(t, m_distributedEvaluation);
    ENGINE_FIELD(t, m_isInWorldSpace);
    ENGINE_FIELD(t, m_showDirection);
    ENGINE_FIELD(t, m_directionColour);
    ENGINE_FIELD(t, m_stepsPerCurve);
    ENGINE_FIELD(t, m_directionScale);
    ENGINE_FIELD(t, m_renderWhenNotSelected);
    t.Method("Reset", &Spline::Reset);
    t.Method("CalculateDistribution", &Spline::CalculateDistribution);
}

// The order matters: an empty point list is filled before validation would report it, and the
// table is computed last, from the final points.
void Spline::Awake() {
    InitSpline();
    ValidateContent();
    CalculateDistribution();
}

void Spline::ValidateContent() {
    const int count = ControlPointCount();
    if (count < 4) {
        engine::Log::Error("Spline m_points has " + std::to_string(count) +
                               " control points; a curve needs 4, so it stays at its first point",
                           Name());
    } else if ((count - 1) % 3 != 0) {
        engine::Log::Warning("Spline m_points has " + std::to_string(count) +
                                 " control points, not 3 per curve plus 1; the last " +
                                 std::to_string((count - 1) % 3) + " belong to no curve",
                             Name());
    }
    // One mode per anchor, and each further curve adds one anchor: 7 points make 2 curves and 3
    // anchors, so 3 modes.
    const size_t wanted = size_t(CurveCount() + 1);
    if (m_modes.size() != wanted) {
        // Every anchor needs a mode or the handle rules would read past the list.
        engine::Log::Warning("Spline m_modes has " + std::to_string(m_modes.size()) +
                                 " entries for " + std::to_string(wanted) +
                                 " anchors; missing ones are Free",
                             Name());
        // The resize also cuts surplus entries from a list that is too long; existing modes that
        // fit are kept.
        m_modes.resize(wanted, BezierControlPointMode::Free);
    }
}

// Clearing the flag moves no points; the ends stay where closing put them.
void Spline::SetLoop(bool loop) {
    m_loop = loop;
    // Closing works on the stored (local) point 0, whatever space the spline answers in.
    if (loop)
        SplineMath::CloseLoop(m_points, m_modes);
}

// Gives the stored local point even in world-space mode, whereas SetControlPoint then expects a
// world position, so a value read here must be transformed before it is written back.
Vector3 Spline::GetControlPoint(int index) const {
    assert(index >= 0 && index < ControlPointCount() && "spline control point index out of range");
    return m_points[size_t(index)];
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const {
    const int modeIndex = SplineMath::ModeIndex(index);
    assert(index >= 0 && modeIndex < int(m_modes.size()) && "spline mode index out of range");
    return m_modes[size_t(modeIndex)];
}

Vector3 Spline::GetPoint(float t) const {
    const Vector3 local = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? GetTransform()->TransformPoint(local) : local;
}

Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    return SplineMath::Evaluate(m_points, m_segmentDistribution, t, distributedEvaluation);
}

Vector3 Spline::GetVelocity(float t) const {
    // The tangent of the transformed curve is the transformed tangent (rotation and scale), so
    // a direction taken from it matches the positions GetPoint gives.
    const Vector3 local = SplineMath::EvaluateFirstDerivative(m_points, t);
    return m_isInWorldSpace ? GetTransform()->TransformVector(local) : local;
}

// Maps a t spaced by arc length to the curve's own parameter; values from 1 up pass through
// unchanged, as does every value when distributed evaluation is off.
float Spline::RawParameter(float t) const {
    if (!m_distributedEvaluation || t >= 1.0f)
        return t;
    return SplineMath::DistributedToRaw(t, CurveCount(), m_segmentDistribution);
}

Vector3 Spline::GetPointDirection(float t) const {
    // GetVelocity reads the raw parameter; with arc-length evaluation the point GetPoint(t)
    // answers sits at another raw parameter, so the tangent is read there.
    return engine::Vec::Normalized(GetVelocity(RawParameter(t)));
}

// Measured on the stored points, so the transform's scale is not included: under a uniform scale
// of 2, a curve 10 units long locally still reports about 10.
float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT,
                                     float accuracy) const {
    return SplineMath::LengthApproximately(m_points, startNormalizedT, endNormalizedT, accuracy);
}

// Samples go through GetPoint, so worldPos must be in the space GetPoint answers in, which is
// local when m_isInWorldSpace is off, and normalizedT is a parameter for GetPoint, not a raw one.
Vector3 Spline::FindClosestPoint(const Vector3& worldPos, float& normalizedT,
                                 float accuracy) const {
    return SplineMath::FindClosestSample([this](float t) { return GetPoint(t); }, worldPos,
                                         normalizedT, accuracy);
}

void Spline::SetControlPoint(int index, const Vector3& point) {
    assert(index >= 0 && index < ControlPointCount() && "spline control point index out of range");
    const Vector3 local = m_isInWorldSpace ? GetTransform()->InverseTransformPoint(point) : point;
    SplineMath::SetControlPoint(m_points, m_modes, m_loop, index, local);
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    assert(index >= 0 && SplineMath::ModeIndex(index) < int(m_modes.size()) &&
           "spline mode index out of range");
    SplineMath::SetControlPointMode(m_points, m_modes, m_loop, index, mode);
}

void Spline::AddPointAtIndex(int point) {
    SplineMath::AddPointAtIndex(m_points, m_modes, m_loop, point);
}

void Spline::InitSpline() {
    if (m_points.empty())
        Reset();
}

void Spline::Reset() {
    SplineMath::Reset(m_points, m_modes);
    // A fresh spline is an open line; a loop flag left over would not match its ends.
    m_loop = false;
}

void Spline::CalculateDistribution() {
    m_segmentDistribution = SplineMath::Distribution(m_points);
}

}  // namespace TBGameplay
