/*
 * Holds a line's points, width curve and end colours, and turns them into render data. Enabling a
 * component puts it in a shared list that All hands out; Collect then appends one RenderLine with
 * a world-space point, width and colour for each stored point.
 */
#include "engine/render/LineRenderer.h"

#include <cassert>

#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
detail::LiveList<LineRenderer>& Lines() {
    static detail::LiveList<LineRenderer> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    ENGINE_FIELD(t, m_positions)
        .Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace)
        .Field("m_loop", &LineRenderer::m_loop)
        .Field("m_widthCurve", &LineRenderer::m_widthCurve)
        .Field("m_widthMultiplier", &LineRenderer::m_widthMultiplier)
        .Field("m_startColor", &LineRenderer::m_startColor)
        .Field("m_endColor", &LineRenderer::m_endColor)
        .Field("m_material", &LineRenderer::m_material);
}

void LineRenderer::OnEnable() {
    Lines().Add(this);
}
void LineRenderer::OnDisable() {
    Lines().Remove(this);
}

// Negative counts empty the line; growing keeps the existing points and adds zero ones.
void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(static_cast<size_t>(std::max(0, count)), Vec::Zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    assert(index >= 0 && index < PositionCount() && "line point index outside the point count");
    // With asserts compiled out, a bad index is ignored here instead of writing outside the
    // vector.
    if (index < 0 || index >= PositionCount())
        return;
    m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < PositionCount() && "line point index outside the point count");
    if (index < 0 || index >= PositionCount())
        return Vec::Zero;
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    // Replaces the whole curve; the multiplier goes back to 1 so start and end are the actual
    // widths.
    m_widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, end);
    m_widthMultiplier = 1.0f;
}

std::vector<LineRenderer*> LineRenderer::All() {
    return Lines().Items();
}

void LineRenderer::Collect(std::vector<RenderLine>& out) const {
    // Two points make the first segment, and the size minus one divisor below relies on this.
    if (m_positions.size() < 2)
        return;
    RenderLine line;
    line.material = m_material;
    line.layer = GetGameObject()->Layer();
    line.loop = m_loop;
    line.points.reserve(m_positions.size());
    const Matrix4& toWorld = GetTransform()->LocalToWorldMatrix();
    for (const Vector3& p : m_positions) {
        line.points.push_back(m_useWorldSpace ? p : Vector3(toWorld * Vector4(p, 1.0f)));
    }
    // Width and colour follow the distance along the line, so uneven point spacing does not
    // bunch up a taper.
    std::vector<float> along(line.points.size(), 0.0f);
    // Measured after the transform, so the object's scale counts. The closing segment of a loop is
    // not included.
    for (size_t i = 1; i < line.points.size(); ++i) {
        along[i] = along[i - 1] + Vec::Distance(line.points[i - 1], line.points[i]);
    }
    const float total = along.back();
    for (size_t i = 0; i < line.points.size(); ++i) {
        // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide the total is 0,
        // so the index is used instead: three points get 0, 0.5 and 1.
        float t = total > 0.0f ? along[i] / total
                               : static_cast<float>(i) / static_cast<float>(line.points.size() - 1);
        line.widths.push_back(std::max(0.0f, m_widthCurve.Evaluate(t) * m_widthMultiplier));
        line.colors.push_back(Color::Lerp(m_startColor, m_endColor, t));
    }
    out.push_back(std::move(line));
}

}  // namespace engine
