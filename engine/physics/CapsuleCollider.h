#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis.
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule of m_radius and total m_height (caps included) along axis m_direction.
class CapsuleCollider : public Collider {
public:
    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    /// Radius in local units.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Total length in local units, caps included (never less than twice the radius).
    float Height() const { return m_height; }
    void SetHeight(float height);
    /// Axis: 0 is local x, 1 local y, 2 local z.
    int Direction() const { return m_direction; }
    void SetDirection(int axis);

protected:
    void DescribeShape(detail::ShapeDesc& shape) const override;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
