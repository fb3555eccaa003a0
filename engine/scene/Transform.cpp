/*
 * Turns local position, rotation and scale under a chain of parents into world values, and relinks
 * transforms in the hierarchy. Setters store local values and call MarkDirty, which raises the
 * change stamp and flags the caches below; the world matrix and world rotation are rebuilt
 * separately when next read, each asking the parent for its own value first. World setters convert
 * through the parent and then take the same path. Code that writes a local field directly must
 * call MarkDirty afterwards, or readers keep getting the old world values.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    // Stamps come from one counter that only goes up, so the newest along the parent chain
    // changes whenever this transform or any parent moved.
    m_changeStamp = ++s_lastStamp;
    if (!(m_dirty && m_rotationDirty))
        MarkSubtreeDirty();
}
void Transform::MarkSubtreeDirty() {
    // Clearing a flag always clears it on every parent first, so below a transform with both
    // flags up every child has them up too: the walk stops there (tested before the call,
    // as a leg's solve writes joints whose chain below is still dirty from the joint above).
    m_dirty = true;
    m_rotationDirty = true;
    for (Transform* c : m_children)
        if (!(c->m_dirty && c->m_rotationDirty))
            c->MarkSubtreeDirty();
}
// With stamps body 7, arm 5 and hand 3, the hand reports 7; moving the arm stamps it 8, and the
// hand reports 8 without having been visited.
uint64_t Transform::ChangeStamp() const {
    uint64_t stamp = m_changeStamp;
    for (const Transform* p = m_parent; p; p = p->m_parent)
        stamp = std::max(stamp, p->m_changeStamp);
    return stamp;
}
void Transform::UpdateWorld() const {
    if (!m_dirty)
        return;
    // Translation × rotation × scale, written out: the rotation's columns scaled, then the
    // position (the world matrices of every moving limb are rebuilt each step).
    const glm::mat3 r = glm::mat3_cast(m_localRotation);
    // Example: no rotation, scale (2, 1, 1) and position (5, 0, 0) give a first column (2, 0, 0,
    // 0) and a last column (5, 0, 0, 1), so the local point (1, 0, 0) lands at x = 7.
    Matrix4 local;
    local[0] = Vector4(r[0] * m_localScale.x, 0.0f);
    local[1] = Vector4(r[1] * m_localScale.y, 0.0f);
    local[2] = Vector4(r[2] * m_localScale.z, 0.0f);
    local[3] = Vector4(m_localPosition, 1.0f);
    m_localToWorld = m_parent ? m_parent->LocalToWorldMatrix() * local : local;
    m_dirty = false;
}

void Transform::UpdateWorldRotation() const {
    if (!m_rotationDirty)
        return;
    // Normalised at each level so rounding errors do not build up along a deep chain.
    m_worldRotation =
        m_parent ? Quat::Normalize(m_parent->Rotation() * m_localRotation) : m_localRotation;
    m_rotationDirty = false;
}

// Inverted at each call, not cached. It needs a non-zero scale on every axis up the chain, as a
// flattened matrix has no inverse.
Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

// Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}
void Transform::SetLocalPosition(const Vector3& local) {
    m_localPosition = local;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(m_parent ? Quat::Inverse(m_parent->Rotation()) * world : world);
}
void Transform::SetLocalRotation(const Quaternion& local) {
    m_localRotation = Quat::Normalize(local);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkDirty();
}
// Ignores rotation: under a parent scaled (2, 1, 1), a child turned 90 degrees about Z still
// reports (2, 1, 1), although its own X axis now runs along the parent's unscaled Y.
Vector3 Transform::LossyScale() const {
    Vector3 s = m_localScale;
    for (Transform* p = m_parent; p; p = p->m_parent)
        s *= p->m_localScale;
    return s;
}
// Both values are converted before the single MarkDirty, so the subtree is flagged once instead of
// twice.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(position);
        m_localRotation = Quat::Normalize(Quat::Inverse(m_parent->Rotation()) * rotation);
    } else {
        m_localPosition = position;
        m_localRotation = Quat::Normalize(rotation);
    }
    MarkDirty();
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - Position();
    // The limit is on the squared length, so a point within about 1e-6 units gives no usable
    // direction and the rotation is kept.
    if (Vec::SqrMagnitude(d) > 1e-12f)
        SetRotation(Quat::LookRotation(d, up));
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // The offset from the pivot is turned, then added back: from (3, 0, 0), 180 degrees about Y
    // through (2, 0, 0) leads to (1, 0, 0).
    Vector3 p = point + q * (Position() - point);
    SetPositionAndRotation(p, q * Rotation());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quat::Inverse(Rotation()) * world;
}
// The fourth component 0 leaves out the translation column; points pass 1 to include it.
Vector3 Transform::TransformVector(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 0.0f));
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return const_cast<Transform*>(t);
}

// An empty path gives this transform. The first child with a matching name is taken without going
// back: if two children are called "a" and only the second has "b", "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->m_children)
            if (c->GetGameObject()->Name() == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        t = next;
        if (slash == std::string_view::npos)
            break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A root counts among its scene's roots, and one without a scene reports 0.
int Transform::SiblingIndex() const {
    if (!m_parent) {
        Scene* s = GetGameObject()->GetScene();
        if (!s)
            return 0;
        const auto& roots = s->RootObjects();
        return int(std::find(roots.begin(), roots.end(), GetGameObject()) - roots.begin());
    }
    auto& ch = m_parent->m_children;
    return int(std::find(ch.begin(), ch.end(), this) - ch.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& ch = m_parent->m_children;
    ch.erase(std::find(ch.begin(), ch.end(), this));
    // Clamped after the removal, when the list is one shorter: with children a, b, c, moving a to
    // 3 is clamped to 2 and gives b, c, a. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, int(ch.size()));
    ch.insert(ch.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    if (m_parent)
        SetSiblingIndex(m_parent->ChildCount());
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other)
            return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    // A cycle would make the walks up the chain, such as Root, run forever.
    assert((!parent || !parent->IsChildOf(this)) && "a transform cannot be parented below itself");
    ++s_hierarchyGeneration;
    GameObject* go = GetGameObject();
    // World values and scene are read before relinking, because the getters follow the current
    // parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    Scene* scene = go->GetScene();

    if (m_parent) {
        auto& ch = m_parent->m_children;
        ch.erase(std::find(ch.begin(), ch.end(), this));
    } else if (scene) {
        scene->RemoveRoot(go);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        go->m_scene = nullptr;
    } else if (scene) {
        scene->AddRoot(go);
    }
    if (worldPositionStays) {
        // World scale 6 under a parent scale of 2 becomes local 3. A zero parent scale gives 0
        // instead of a division by zero.
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        m_localScale = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        MarkDirty();
        SetPositionAndRotation(worldPos, worldRot);
    } else {
        // The local values stay, but the new parent can change the world placement, so caches and
        // stamp are renewed.
        MarkDirty();
    }
    // Runs last, so it sees the finished links and placement.
    go->ApplyActivation();
}

}  // namespace engine
