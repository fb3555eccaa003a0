#pragma once
// Holds this object's rigid body to another body (or to the world) in the placement they had
// when the joint came into the world. A step that needs more than the break force or the break
// torque to hold it breaks the joint: the physics removes it, sends "OnJointBreak" (with the
// break force) to the object, and destroys the component, so references to it read as missing.
#include <cstdint>
#include <limits>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsSystem;

/// A breakable fixed joint; needs a Rigidbody on its own object.
class FixedJoint : public Component {
public:
    /// Break limit that never breaks (finite, so that it survives copying through data).
    static constexpr float UNBREAKABLE = std::numeric_limits<float>::max();

    /// Leaves the physics world if the destroy hook did not run.
    ~FixedJoint() override;

    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<FixedJoint>& t);

    /// The body held to; none holds to the world.
    Rigidbody* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Force (newtons) above which the joint breaks.
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force);
    /// Torque (newton units) about the anchor above which the joint breaks.
    float BreakTorque() const { return m_breakTorque; }
    void SetBreakTorque(float torque);
    /// True while the joint holds in the physics world (it starts with the next step).
    bool IsHolding() const;

    /// Lifecycle hooks: into the world, out of it (contacts end with exits), gone for good.
    void OnEnable();
    void OnDisable();
    void OnDestroy();

protected:
    Ref<Rigidbody> m_connectedBody;
    float m_breakForce = UNBREAKABLE;
    float m_breakTorque = UNBREAKABLE;

private:
    friend class PhysicsSystem;
    uint32_t m_physicsId = 0;  ///< the physics system's joint entry
};

}  // namespace engine
