/*
 * Describes a sphere to the physics: SetRadius stores the local radius and calls Refresh, and
 * DescribeShape copies it out unscaled, because the shape description carries the scale
 * separately.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/PhysicsTypes.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    ENGINE_FIELD(t, m_radius);
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    Refresh();
}

void SphereCollider::DescribeShape(detail::ShapeDesc& shape) const {
    shape.kind = detail::ShapeKind::Sphere;
    shape.radius = m_radius;
}

}  // namespace engine
