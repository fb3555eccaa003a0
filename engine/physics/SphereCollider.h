#pragma once
// A sphere collider. Under a non-uniform scale it grows with the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of m_radius (local units) around the centre.
class SphereCollider : public Collider {
public:
    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<SphereCollider>& t);

    /// Radius in local units.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    void DescribeShape(detail::ShapeDesc& shape) const override;

    float m_radius = 0.5f;
};

}  // namespace engine
