#pragma once
// The physics world: rigid bodies with compound shapes, static and trigger colliders, a 32 x 32
// layer collision matrix, fixed joints that break, exact ray casts and the contact reports of
// each step. It knows nothing of scene objects: the components drive it through plain ids and
// poses, and the tests drive it directly. Bullet stays inside the implementation.
//
// Sources: PhysicsWorld.cpp (bodies, colliders, joints), PhysicsWorldStep.cpp (the step and its
// contact reports), PhysicsWorldQueries.cpp (ray casts, bounds, debug drawing).
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ForceMode.h"
#include "engine/physics/detail/PhysicsTypes.h"

namespace engine::detail {

/// One simulated world. Deterministic: the same calls in the same order give the same results.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- world settings --------------------------------------------------------------------
    /// Gravity acceleration applied to bodies that use gravity (world units / s²).
    void SetGravity(const Vector3& gravity);
    /// The current gravity.
    Vector3 Gravity() const;
    /// Sets whether colliders on layers a and b touch (both orders). Layers are 0..31.
    void SetLayerCollision(int a, int b, bool collide);
    /// True when colliders on layers a and b touch.
    bool LayersCollide(int a, int b) const;
    /// The layers that a layer touches, as a bit mask.
    uint32_t LayerCollisionMask(int layer) const;
    /// Sets whether static colliders on `staticLayer` push body colliders on `bodyLayer` only
    /// level (not at start): the contact's normal loses its vertical part, and a contact pushing
    /// almost straight up or down is dropped. Moving bodies' pushes are never changed.
    void SetStaticPushesLevel(int staticLayer, int bodyLayer, bool level);
    /// True when static colliders on `staticLayer` push body colliders on `bodyLayer` only level.
    bool StaticPushesLevel(int staticLayer, int bodyLayer) const;

    // ---- bodies ------------------------------------------------------------------------------
    /// Creates a body whose origin (the owning object's pivot) is at `origin`.
    BodyId CreateBody(const BodySettings& settings, const Pose& origin);
    /// Removes a body and its joints; its colliders stay where they are as static colliders.
    void DestroyBody(BodyId body);
    /// True while the body exists.
    bool BodyExists(BodyId body) const;
    /// Takes the body out of the simulation (false) or puts it back (true); contacts end with
    /// exits.
    void SetBodyEnabled(BodyId body, bool enabled);
    /// Mass, drag, gravity, kinematic and rotation-lock settings.
    void SetBodySettings(BodyId body, const BodySettings& settings);
    /// The body's settings.
    const BodySettings& GetBodySettings(BodyId body) const;
    /// Centre of mass relative to the origin, in the origin's frame; nullopt returns to automatic
    /// (the volume centroid of the body's solid colliders).
    void SetCenterOfMass(BodyId body, std::optional<Vector3> local);
    /// Centre of mass relative to the origin, in the origin's frame.
    Vector3 CenterOfMass(BodyId body) const;
    /// Centre of mass in world space.
    Vector3 WorldCenterOfMass(BodyId body) const;
    /// Principal moments of inertia (mass · units²).
    Vector3 InertiaTensor(BodyId body) const;
    /// Places the origin: a teleport for dynamic bodies, the next step's target for kinematic ones
    /// (they travel there during the step and push what is in the way).
    void SetBodyPose(BodyId body, const Pose& origin);
    /// The origin's pose.
    Pose BodyPose(BodyId body) const;
    /// Linear velocity of the centre of mass (units / s). Kinematic bodies report their motion.
    Vector3 Velocity(BodyId body) const;
    /// Sets the linear velocity; ignored for kinematic bodies.
    void SetVelocity(BodyId body, const Vector3& velocity);
    /// Angular velocity (radians / s, world axes).
    Vector3 AngularVelocity(BodyId body) const;
    /// Sets the angular velocity (locked axes stay still); ignored for kinematic bodies.
    void SetAngularVelocity(BodyId body, const Vector3& velocity);
    /// Velocity of a world point moving with the body.
    Vector3 PointVelocity(BodyId body, const Vector3& worldPoint) const;
    /// Adds a force through the centre of mass; ignored for kinematic bodies.
    void AddForce(BodyId body, const Vector3& force, ForceMode mode);
    /// Adds a torque (world axes); ignored for kinematic bodies.
    void AddTorque(BodyId body, const Vector3& torque, ForceMode mode);
    /// Adds a force at a world point (it also turns the body); ignored for kinematic bodies.
    void AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode);

    // ---- colliders ---------------------------------------------------------------------------
    /// Creates a collider. `pose` is the collider frame: world space when static (body 0), else
    /// relative to the body's origin.
    ColliderId CreateCollider(const ShapeDesc& shape, int layer, bool trigger, BodyId body,
                              const Pose& pose);
    /// Removes a collider; its contacts end with exits (see TakePendingExits).
    void DestroyCollider(ColliderId collider);
    /// True while the collider exists.
    bool ColliderExists(ColliderId collider) const;
    /// Takes the collider out of the world (false) or puts it back; contacts end with exits.
    void SetColliderEnabled(ColliderId collider, bool enabled);
    /// Replaces the shape.
    void SetColliderShape(ColliderId collider, const ShapeDesc& shape);
    /// Moves the collider to another layer (0..31).
    void SetColliderLayer(ColliderId collider, int layer);
    /// Makes the collider a trigger or a solid; its contacts end with exits.
    void SetColliderTrigger(ColliderId collider, bool trigger);
    /// Hands the collider to another body (0: static), with its frame in the new owner's terms.
    void AttachCollider(ColliderId collider, BodyId body, const Pose& pose);
    /// Moves the collider frame: world space when static, else relative to the body's origin.
    void SetColliderPose(ColliderId collider, const Pose& pose);
    /// Brings the bounds of bodies placed by SetBodyPose, or whose children SetColliderPose
    /// moved, up to date (once per body, however many of its children moved). Steps and queries
    /// see the new bounds anyway; a step does without this work.
    void FlushPoses();
    /// The body the collider belongs to, 0 when static.
    BodyId ColliderBody(ColliderId collider) const;
    /// World-space bounding box of the collider's shape; false when it has no valid shape.
    bool ColliderBounds(ColliderId collider, Vector3& min, Vector3& max) const;

    // ---- joints ------------------------------------------------------------------------------
    /// Fixes `body` to `connected` (0: the world) in their current relative placement. Above the
    /// break force (newtons) or break torque (newton units) in one step the joint breaks.
    JointId CreateFixedJoint(BodyId body, BodyId connected, float breakForce, float breakTorque);
    /// Removes a joint.
    void DestroyJoint(JointId joint);
    /// True until the joint is destroyed or breaks.
    bool JointExists(JointId joint) const;
    /// Changes the break limits.
    void SetJointBreakLimits(JointId joint, float breakForce, float breakTorque);

    // ---- stepping and reports ------------------------------------------------------------------
    /// Advances the world by dt seconds and gathers the step's reports.
    void Step(float dt);
    /// Reports of the last step: first the exits of colliders removed since the step before, then
    /// trigger exits, enters and stays, then collision exits and enters.
    const std::vector<ContactEvent>& Events() const;
    /// Joints that broke in the last step (already removed).
    const std::vector<JointId>& BrokenJoints() const;
    /// Takes the queued exits of a removed collider that the next step would report, so that
    /// they can be delivered while the collider still exists.
    std::vector<ContactEvent> TakePendingExits(ColliderId collider);

    // ---- queries -----------------------------------------------------------------------------
    /// Nearest hit of a ray against colliders on the layers of `layerMask`. maxDistance may be
    /// infinite. Triggers are skipped unless hitTriggers; colliders the ray starts in are missed.
    std::optional<RayHitData> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance, uint32_t layerMask,
                                      bool hitTriggers) const;

    // ---- debug drawing -----------------------------------------------------------------------
    /// Switches recording of ray casts for the debug drawing.
    void SetDebugDraw(bool enabled);
    /// True while debug drawing is on.
    bool DebugDraw() const;
    /// Appends the colliders' wireframes and the rays recorded since the last ClearDebugRays.
    void CollectDebugLines(std::vector<DebugLine>& out) const;
    /// Forgets the recorded rays.
    void ClearDebugRays();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::detail
