/*
 * Hands the capsule's radius, height and axis to the physics, with each setter storing its value
 * before calling Refresh().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsTypes.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    ENGINE_FIELD(t, m_radius);
    ENGINE_FIELD(t, m_height);
    ENGINE_FIELD(t, m_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    Refresh();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    Refresh();
}

void CapsuleCollider::SetDirection(int axis) {
    m_direction = axis;
    Refresh();
}

void CapsuleCollider::DescribeShape(detail::ShapeDesc& shape) const {
    shape.kind = detail::ShapeKind::Capsule;
    shape.radius = m_radius;
    shape.height = m_height;
    // Only the copy is clamped, so Direction() still returns the raw value: 5 is used as 2 and -1
    // as 0. SceneColliderSource clamps the same way.
    shape.direction = std::clamp(m_direction, 0, 2);
}

}  // namespace engine
