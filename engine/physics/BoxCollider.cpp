/*
 * Hands the box's size to the physics, unscaled and in local units; a new size is stored first and
 * then passed on through Refresh().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/PhysicsTypes.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    ENGINE_FIELD(t, m_size);
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    Refresh();
}

void BoxCollider::DescribeShape(detail::ShapeDesc& shape) const {
    shape.kind = detail::ShapeKind::Box;
    shape.size = m_size;
}

}  // namespace engine
