/*
 * Works out world-space bounds of placed meshes from their local bounds and model matrix, for
 * visibility and distance tests.
 */
#include "engine/render/detail/Culling.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine::gl {
namespace {

Vector3 ColumnScale(const Matrix4& m) {
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

}  // namespace

void WorldSphere(const RenderItem& item, Vector3& center, float& radius) {
    const Bounds& b = item.mesh->GetBounds();
    center = Vector3(item.model * Vector4(b.Center(), 1.0f));
    Vector3 s = ColumnScale(item.model);
    // Under uneven scale the longest column decides: scales 1, 3, 1 triple the radius.
    radius = glm::length(b.Extents()) * std::max({s.x, s.y, s.z});
}

float DistanceToWorldBox(const RenderItem& item, const Vector3& point) {
    const Bounds& b = item.mesh->GetBounds();
    const Vector3 center = Vector3(item.model * Vector4(b.Center(), 1.0f));
    const glm::mat3 m(item.model);
    const Vector3 e = b.Extents();
    // The absolute columns add up to the axis-aligned box around the turned one: a unit cube
    // turned 45° about Y reaches 0.71 along X.
    const Vector3 half = glm::abs(m[0]) * e.x + glm::abs(m[1]) * e.y + glm::abs(m[2]) * e.z;
    return glm::length(glm::max(glm::abs(point - center) - half, Vector3(0.0f)));
}

}  // namespace engine::gl
