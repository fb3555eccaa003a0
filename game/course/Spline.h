#pragma once
// A piecewise cubic Bezier curve laid out by the level designer: moving course pieces ride it,
// the drawer renders it and the placer strews copies along it. The control points are stored in
// the object's local space; the geometry itself lives in SplineMath.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/SplineMath.h"

namespace TBGameplay {

/// Designer-laid Bezier spline evaluated by parameter or by arc-length fraction.
class Spline : public engine::Component {
public:
    /// How an anchor keeps its two handles consistent.
    using BezierControlPointMode = SplineMath::BezierControlPointMode;

    static void Reflect(engine::TypeBuilder<Spline>& t);

    /// Checks the designer's points and modes and works out each curve's share of the length.
    void Awake();

    /// Number of stored control points.
    int ControlPointCount() const { return int(m_points.size()); }
    /// Number of whole curves: (ControlPointCount − 1) / 3.
    int CurveCount() const { return SplineMath::CurveCount(ControlPointCount()); }
    /// True when the spline is closed (the last anchor duplicates the first).
    bool Loop() const { return m_loop; }
    /// Opens or closes the spline; closing joins the last point and mode to the first.
    void SetLoop(bool loop);
    /// The stored control points, local space.
    const std::vector<engine::Vector3>& Points() const { return m_points; }
    /// Replaces the control points (local space); the length shares are not recomputed.
    void SetPoints(std::vector<engine::Vector3> points) { m_points = std::move(points); }
    /// The anchors' modes, one per anchor.
    const std::vector<BezierControlPointMode>& Modes() const { return m_modes; }
    /// Replaces the modes (one per anchor); nothing is enforced until a point is edited.
    void SetModes(std::vector<BezierControlPointMode> modes) { m_modes = std::move(modes); }
    /// The stored point, local space whatever IsInWorldSpace says.
    engine::Vector3 GetControlPoint(int index) const;
    /// The mode of the anchor that governs point index.
    BezierControlPointMode GetControlPointMode(int index) const;

    /// True when GetPoint and GetVelocity answer, and SetControlPoint takes, world space.
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    /// Switches between world and local answers (storage stays local).
    void SetIsInWorldSpace(bool worldSpace) { m_isInWorldSpace = worldSpace; }
    /// True when GetPoint reads its parameter as a fraction of the arc length.
    bool DistributedEvaluation() const { return m_distributedEvaluation; }
    /// Switches arc-length evaluation of GetPoint on or off.
    void SetDistributedEvaluation(bool distributed) { m_distributedEvaluation = distributed; }

    /// Level-editor display: draw direction markers.
    bool ShowDirection() const { return m_showDirection; }
    /// Level-editor display: draw even when not selected.
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    /// Level-editor display: colour of the direction markers.
    engine::Color GetDirectionColour() const { return m_directionColour; }
    /// Level-editor display: length of a direction marker.
    float GetDirectionScale() const { return m_directionScale; }
    /// Level-editor display: direction markers per curve.
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

    /// Position at t in [0, 1] (t ≥ 1 is the end): world space when IsInWorldSpace, else local;
    /// t is an arc-length fraction when DistributedEvaluation is on.
    engine::Vector3 GetPoint(float t) const;
    /// Local position at t, distributed or raw as asked.
    engine::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    /// Tangent (first derivative) at the raw parameter t, in the same space as GetPoint;
    /// callers normalise it for a direction. Never distributed.
    engine::Vector3 GetVelocity(float t) const;
    /// The raw curve parameter of the point GetPoint(t) answers (t itself unless distributed).
    float RawParameter(float t) const;
    /// Unit tangent at the very point GetPoint(t) answers, in the same space; zero at a cusp.
    engine::Vector3 GetPointDirection(float t) const;
    /// Chord length between two raw parameters in local units; accuracy is about a chord count.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT,
                                 float accuracy) const;
    /// The sample of GetPoint nearest to worldPos and its parameter (−1 when none); samples run
    /// from 0 in steps of 1/accuracy (0.001 to 0.2) and never include t = 1.
    engine::Vector3 FindClosestPoint(const engine::Vector3& worldPos, float& normalizedT,
                                     float accuracy) const;

    /// Moves a control point (world space when IsInWorldSpace); anchors carry their handles.
    void SetControlPoint(int index, const engine::Vector3& point);
    /// Sets the mode of the anchor governing point index and enforces it from that point.
    void SetControlPointMode(int index, BezierControlPointMode mode);
    /// Splits curve point − 1 with a new anchor at the middle of its anchors.
    void AddPointAtIndex(int point);
    /// Resets the spline when it has no points.
    void InitSpline();
    /// One straight open curve from (1, 0, 0) to (4, 0, 0), both modes Free.
    void Reset();
    /// Works out each curve's share of the length; done on creation, and to be called again
    /// after the points change at run time (editing does not do it).
    void CalculateDistribution();
    /// Each curve's share of the total length, as last calculated.
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }

private:
    // Reports and repairs designer data that the geometry cannot use as it stands.
    void ValidateContent();

    std::vector<engine::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    engine::Color m_directionColour{0, 1, 0, 1};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    std::vector<float> m_segmentDistribution;  // computed, not stored with the scene
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::SplineMath::BezierControlPointMode, "Free", "Aligned", "Mirrored");
