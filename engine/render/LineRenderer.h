#pragma once
// A line through a list of points, drawn as a ribbon that turns its face to the camera. Its
// width follows a curve over the line's length (0 at the first point, 1 at the last) times a
// multiplier; its colour runs from the start colour to the end colour over the material's.
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// A line renderer component.
class LineRenderer : public Component {
public:
    std::vector<Vector3> m_positions;  ///< the points, in world or local space
    bool m_useWorldSpace = true;       ///< false: the points move with the object's transform
    bool m_loop = false;               ///< joins the last point back to the first
    AnimationCurve m_widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_widthMultiplier = 1.0f;        ///< world units
    Color m_startColor{1, 1, 1, 1};        ///< colour at the first point
    Color m_endColor{1, 1, 1, 1};          ///< colour at the last point
    std::shared_ptr<Material> m_material;  ///< null draws plain white

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<LineRenderer>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();

    /// Number of points.
    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    /// Resizes the point list (new points are at the origin).
    void SetPositionCount(int count);
    /// Point i (in the line's space); asserts i is in range.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return m_positions; }
    /// The width over the line's length.
    const AnimationCurve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    /// A straight width ramp from start to end (world units); the multiplier becomes 1.
    void SetWidth(float start, float end);
    /// The material (shared).
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    /// Every enabled line renderer on an active object.
    static std::vector<LineRenderer*> All();
    /// The line in world space with its widths and colours (nothing with fewer than 2 points).
    void Collect(std::vector<RenderLine>& out) const;
};

}  // namespace engine
