#pragma once
// Plain data shared by the physics world and the components that drive it. No Bullet types here,
// so the component sources and the tests can use it without pulling Bullet in.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsDebugLine.h"

namespace engine::detail {

/// Handles of world objects; 0 is "none". Ids grow and are never reused within one world.
using BodyId = uint32_t;
using ColliderId = uint32_t;
using JointId = uint32_t;

/// Number of physics layers, and the layer-bit mask that selects all of them.
inline constexpr int LAYER_COUNT = 32;
inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

/// Position and rotation without scale (world units).
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose&) const = default;
    /// The pose of `local` expressed relative to this one, put back into this pose's parent space.
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    /// The inverse rigid transform.
    Pose Inverse() const {
        Quaternion inv = glm::conjugate(rotation);
        return {inv * -position, inv};
    }
};

/// Kinds of collision shape.
enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

/// A collider's shape in its transform's frame; sizes are scaled by `scale` (the lossy scale).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};  ///< offset from the transform's origin, local units (scaled)
    Vector3 size{1.0f};    ///< box: full edge lengths
    float radius = 0.5f;   ///< sphere and capsule
    float height = 2.0f;   ///< capsule: total length, caps included
    int direction = 1;     ///< capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;  ///< mesh: the triangles (local, unscaled)
    Vector3 scale{1.0f};                        ///< lossy scale of the collider's transform

    bool operator==(const ShapeDesc&) const = default;
};

/// Mass and motion settings of a rigid body.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;          ///< linear drag, 1/s: each step v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;  ///< angular drag, 1/s, same law
    bool useGravity = true;
    bool kinematic = false;
    bool lockRotationX = false;  ///< rotation locks are about world axes
    bool lockRotationY = false;
    bool lockRotationZ = false;

    bool operator==(const BodySettings&) const = default;
};

/// Kinds of contact report.
enum class ContactKind : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionExit
};

/// One point of a solid contact.
struct ContactPointData {
    Vector3 point{0.0f};   ///< world position, midway between the two surfaces
    Vector3 normal{0.0f};  ///< world direction from collider b towards collider a
    float separation = 0;  ///< negative when the surfaces interpenetrate
};

/// A contact report of one step. For trigger kinds either side may be the trigger.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ColliderId a = 0;
    ColliderId b = 0;
    Vector3 relativeVelocity{
        0.0f};  ///< collisions: velocity of a's body minus b's (before the step)
    std::vector<ContactPointData> points;  ///< collision enter: the contact points
    /// An exit because a collider was switched off or taken out (reaches switched-off receivers).
    bool switchedOff = false;
};

/// Result of a ray cast.
struct RayHitData {
    ColliderId collider = 0;
    BodyId body = 0;  ///< the body the collider belongs to, 0 when static
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

/// A line segment of the debug drawing.
using DebugLine = PhysicsDebugLine;

}  // namespace engine::detail
