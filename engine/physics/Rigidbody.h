#pragma once
// A rigid body: the object's transform is moved by the physics. Colliders on this object and
// below it (down to the next rigid body) make up its shape. Transforms written by code are
// pushed into the world before the next step: a dynamic body is teleported there, a kinematic
// body travels there during the step and pushes dynamic bodies out of its way.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsSystem;

/// A simulated body.
class Rigidbody : public Component {
public:
    /// Leaves the physics world if the destroy hook did not run.
    ~Rigidbody() override;

    /// Designer fields (loaded from scene and template files).
    static void Reflect(TypeBuilder<Rigidbody>& t);

    /// Mass (kilograms); values at or below zero are refused with a warning.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear drag, 1/s: each step the velocity is divided by 1 + drag · step.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular drag, 1/s, same law.
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    /// Whether the world's gravity pulls the body.
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    /// A kinematic body follows its transform and ignores forces.
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// Locks rotation about the world axes.
    void SetFreezeRotation(bool x, bool y, bool z);
    /// Locks or frees rotation about all three axes.
    void SetFreezeRotation(bool all) { SetFreezeRotation(all, all, all); }
    bool FreezeRotationX() const { return m_freezeRotationX; }
    bool FreezeRotationY() const { return m_freezeRotationY; }
    bool FreezeRotationZ() const { return m_freezeRotationZ; }

    /// Centre of mass relative to the transform's origin, in its frame (unscaled units).
    Vector3 CenterOfMass() const;
    /// Fixes the centre of mass (a spinner turns about its pivot with (0, 0, 0)).
    void SetCenterOfMass(const Vector3& local);
    /// Returns to the automatic centre of mass: the volume centroid of the colliders.
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 WorldCenterOfMass() const;

    /// Velocity of the centre of mass (units / s).
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity (radians / s about world axes).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Adds a force through the centre of mass (see ForceMode); nothing for kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes (see ForceMode); nothing for kinematic bodies.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    /// Where the physics has the body's origin (the transform's, after a step).
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Lifecycle hooks: into the world, out of it (contacts end with exits), gone for good.
    void OnEnable();
    void OnDisable();
    void OnDestroy();

protected:
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotationX = false;
    bool m_freezeRotationY = false;
    bool m_freezeRotationZ = false;
    bool m_automaticCenterOfMass = true;
    Vector3 m_centerOfMass{0.0f};

private:
    friend class PhysicsSystem;
    void Refresh();
    uint32_t m_physicsId = 0;  ///< the world's body id while registered
    bool m_dying = false;      ///< OnDestroy has begun: colliders look past this body
};

}  // namespace engine
