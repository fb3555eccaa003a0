#pragma once
// A box collider.
#include "engine/physics/Collider.h"

namespace engine {

/// A box of m_size (local units) around the centre.
class BoxCollider : public Collider {
public:
    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<BoxCollider>& t);

    /// Edge lengths in local units.
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);

protected:
    void DescribeShape(detail::ShapeDesc& shape) const override;

    Vector3 m_size{1.0f};
};

}  // namespace engine
