#pragma once
// The engine system that owns the physics world and keeps it in step with the scene: each
// physics step it pushes transforms written by code, simulates, writes the dynamic bodies back
// to their transforms (parents first), removes broken joints, and delivers trigger and collision
// reports to the components of each collider's own object and of its rigid body's object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsDebugLine.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

class Collider;
class FixedJoint;
class Rigidbody;

/// The physics engine system (one per engine).
class PhysicsSystem final : public EngineSystem {
public:
    /// Created by the engine with the other systems.
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The engine's physics system.
    static PhysicsSystem& Get();
    /// The world behind the components (tests and the static Physics API).
    detail::PhysicsWorld& World();

    /// One physics step: push transforms, simulate, write back, break joints, report contacts.
    void FixedStep(float stepSeconds) override;
    /// Gathers the frame's debug lines when debug drawing is on.
    void AfterLateUpdate(float frameSeconds) override;
    /// Forgets every body, collider and joint and starts a fresh world.
    void Reset() override;

    /// Pushes transforms, settings and shapes changed since the last step into the world.
    void SyncTransforms();
    /// The collider component of a world collider id, or nullptr.
    Collider* FindCollider(uint32_t colliderId) const;
    /// The rigid body a collider belongs to, or nullptr when static or unregistered.
    Rigidbody* OwnerOf(const Collider& collider) const;
    /// True while the joint's constraint is in the world.
    bool IsHolding(const FixedJoint& joint) const;
    /// The debug lines gathered at the end of the last frame (empty while debug drawing is off).
    const std::vector<PhysicsDebugLine>& DebugLines() const;
    /// Where the debug lines go at the end of every frame (null: nowhere); kept through Reset.
    void SetDebugLineSink(DebugLineSink* sink) { m_debugSink = sink; }
    /// Rigid bodies in the world (statistics, leak checks).
    size_t BodyCount() const;
    /// Colliders in the world.
    size_t ColliderCount() const;

    /// Component side: the physics components report their lifecycle and setter changes here.
    void OnBodyEnabled(Rigidbody& body);
    void OnBodyDisabled(Rigidbody& body);
    void OnBodyDestroyed(Rigidbody& body);
    void RefreshBody(Rigidbody& body);
    void ForgetBody(Rigidbody& body);
    void OnColliderEnabled(Collider& collider);
    void OnColliderDisabled(Collider& collider);
    void OnColliderDestroyed(Collider& collider);
    void RefreshCollider(Collider& collider);
    void ForgetCollider(Collider& collider);
    void OnJointEnabled(FixedJoint& joint);
    void OnJointDisabled(FixedJoint& joint);
    void ForgetJoint(FixedJoint& joint);

    /// Bookkeeping behind the components (defined in the source).
    struct State;

private:
    std::unique_ptr<State> m;
    DebugLineSink* m_debugSink = nullptr;
    static inline PhysicsSystem* s_instance = nullptr;
};

}  // namespace engine
