#pragma once
// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its own
// object or above it (its shape becomes part of that body), or is static when there is none.
// Enabled colliders on active objects are in the physics world; a collider that is disabled,
// switched off or destroyed ends its contacts with exits.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace detail {
struct ShapeDesc;
}

class Rigidbody;
class PhysicsSystem;

/// Common part of box, sphere, capsule and mesh colliders.
class Collider : public Component {
public:
    /// Leaves the physics world if the destroy hook did not run.
    ~Collider() override;

    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<Collider>& t);

    /// True for a trigger: it reports enter, stay and exit and pushes nothing.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the transform's origin, in local units.
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    /// The rigid body this collider belongs to, or nullptr when it is static or not in the world.
    Rigidbody* AttachedRigidbody() const;
    /// World-space box around the shape; false when the collider is not in the world.
    bool WorldBounds(Vector3& min, Vector3& max) const;

    /// Lifecycle hooks: into the world, out of it (contacts end with exits), gone for good.
    void OnEnable();
    void OnDisable();
    void OnDestroy();

protected:
    /// Fills the kind and the dimensions of the shape (centre and scale are set by the caller).
    virtual void DescribeShape(detail::ShapeDesc& shape) const = 0;
    /// Re-reads the designer fields into the physics world (setters call it).
    void Refresh();

    bool m_isTrigger = false;
    Vector3 m_center{0.0f};

private:
    friend class PhysicsSystem;
    uint32_t m_physicsId = 0;  ///< the world's collider id while registered
};

}  // namespace engine
