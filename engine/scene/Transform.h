#pragma once
// Placement of a game object: local position, rotation and scale under an optional parent,
// with ordered children. World values are cached and recomputed when something above changes.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// The transform every game object has (its first component).
class Transform final : public Component {
public:
    /// World position.
    Vector3 Position() const {
        if (m_dirty)
            UpdateWorld();
        return Vector3(m_localToWorld[3]);
    }
    void SetPosition(const Vector3& world);
    /// Position relative to the parent.
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& local);
    /// World rotation.
    Quaternion Rotation() const {
        if (m_rotationDirty)
            UpdateWorldRotation();
        return m_worldRotation;
    }
    void SetRotation(const Quaternion& world);
    /// Rotation relative to the parent.
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& local);
    /// Euler angles of the world rotation (degrees, z then x then y).
    Vector3 EulerAngles() const { return Quat::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return Quat::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    /// Scale relative to the parent.
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Approximate world scale (product of the local scales up the chain).
    Vector3 LossyScale() const;
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// The world direction of local +Z, +X and +Y.
    Vector3 Forward() const { return Rotation() * Vec::Forward; }
    Vector3 Right() const { return Rotation() * Vec::Right; }
    Vector3 Up() const { return Rotation() * Vec::Up; }
    /// Rotates so that +Z points along forward.
    void SetForward(const Vector3& forward) { SetRotation(Quat::LookRotation(forward)); }
    /// Turns +Z towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vec::Up);
    /// Moves by a world offset.
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(m_localRotation * Quat::Euler(eulerDegrees));
    }
    /// Rotates about a world axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    /// Local point to world.
    Vector3 TransformPoint(const Vector3& local) const;
    /// World point to local.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Local direction to world (rotation only).
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    /// World direction to local (rotation only).
    Vector3 InverseTransformDirection(const Vector3& world) const;
    /// Local vector to world (rotation and scale).
    Vector3 TransformVector(const Vector3& local) const;
    /// World vector to local (rotation and scale).
    Vector3 InverseTransformVector(const Vector3& world) const;
    /// Local to world matrix.
    const Matrix4& LocalToWorldMatrix() const {
        if (m_dirty)
            UpdateWorld();
        return m_localToWorld;
    }
    /// World to local matrix.
    Matrix4 WorldToLocalMatrix() const;

    /// The parent, or nullptr for a root.
    Transform* Parent() const { return m_parent; }
    /// Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The topmost transform above (itself for a root).
    Transform* Root() const;
    int ChildCount() const { return int(m_children.size()); }
    /// Child i in order.
    Transform* GetChild(int i) const { return m_children[size_t(i)]; }
    /// The direct child with that name, or a path "a/b/c" of names; nullptr when none.
    Transform* Find(std::string_view path) const;
    /// Position among the parent's children.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// True when this is other or below it.
    bool IsChildOf(const Transform* other) const;
    /// The children in order.
    const std::vector<Transform*>& Children() const { return m_children; }

    /// A number that changes whenever the world placement of this transform changes (physics
    /// uses it to push moved colliders): the newest stamp along the chain of parents, so moving
    /// a body does not have to visit every limb below it.
    uint64_t ChangeStamp() const;
    /// Goes up whenever any transform anywhere gets a new parent (what hangs below what may
    /// have changed; caches of an object's ancestors compare it).
    static uint64_t HierarchyGeneration() { return s_hierarchyGeneration; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    void UpdateWorldRotation() const;

    // What the walks up and down the hierarchy read (change stamps, dirty flags) sits together,
    // ahead of the values: a walk touches one cache line per transform.
    Transform* m_parent = nullptr;
    uint64_t m_changeStamp = 1;
    mutable bool m_dirty = true;
    // The world rotation is worked out only when asked for: most callers want positions.
    mutable bool m_rotationDirty = true;
    std::vector<Transform*> m_children;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    static inline uint64_t s_lastStamp = 1;
    static inline uint64_t s_hierarchyGeneration = 1;
};

}  // namespace engine
