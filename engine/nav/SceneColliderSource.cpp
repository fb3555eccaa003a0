/*
 * Turns the colliders of the loaded scenes into world-space triangles for a navigation bake.
 * CollectGeometry() filters by layer, state and owning body and picks the area, then AddCollider()
 * works out the scaled dimensions and appends the shape. AddCollider() does no filtering itself,
 * so a direct caller gets the shape of whichever collider it passes.
 */
#include "engine/nav/SceneColliderSource.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// The body a collider belongs to: the nearest enabled Rigidbody on its object or above.
const Rigidbody* OwningBody(const Collider& collider) {
    for (Transform* t = collider.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const Rigidbody* rb : t->GetGameObject()->GetComponents<Rigidbody>()) {
            if (rb->Enabled())
                return rb;
        }
    }
    return nullptr;
}

Vector3 Abs(const Vector3& v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

}  // namespace

void SceneColliderSource::AddCollider(const Collider& collider, uint8_t area,
                                      NavMeshGeometry& out) {
    // Like the physics: the pose carries position and rotation, the lossy scale sizes the shape.
    const Transform& t = *collider.GetTransform();
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    const Vector3 scale = t.LossyScale();
    const Vector3 absScale = Abs(scale);
    // The pose holds no scale, so the centre offset must be scaled here. The sign is kept, so a
    // mirrored object has its offset mirrored too.
    const Vector3 center = collider.Center() * scale;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // AddBox() gets half extents, made positive for mirrored scales: size (2, 1, 4) at scale
        // (3, 1, -1) gives (3, 0.5, 2).
        out.AddBox(glm::translate(pose, center), Abs(box->Size() * scale) * 0.5f, area);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 3, 2) becomes 1.5.
        float radius = std::fabs(sphere->Radius()) * std::max({absScale.x, absScale.y, absScale.z});
        out.AddSphere(pose, center, radius, area);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int axis = std::clamp(capsule->Direction(), 0, 2);
        // The two axes other than the capsule's own set its radius; for axis 1 these are 2 and 0.
        // Radius 0.5 and height 2 along y at scale (2, 1, 1) give radius 1 and length 2, the
        // shortest length allowed, where the two caps meet.
        const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        const float radius = std::fabs(capsule->Radius()) * across;
        const float length = std::max(std::fabs(capsule->Height()) * absScale[axis], 2.0f * radius);
        out.AddCapsule(pose, center, radius, length, axis, area);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        if (auto triangles = mesh->Mesh()) {
            // Here the signed scale goes into the matrix, since mesh vertices are unscaled local
            // positions. A collider without a mesh adds nothing.
            out.AddMesh(glm::scale(pose, scale), triangles->vertices, triangles->indices, area);
        }
    }
}

void SceneColliderSource::CollectGeometry(NavMeshGeometry& out) {
    const uint32_t layers = m_walkableMask | m_obstacleMask;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->IsLoaded())
            continue;  // being unloaded
        for (GameObject* root : scene->RootObjects()) {
            for (const Collider* c : root->GetComponentsInChildren<Collider>(false)) {
                const int layer = c->GetGameObject()->Layer();
                // Each mask holds one bit per layer: layer 3 passes when bit 3 (value 8) is set in
                // either mask.
                if (!c->IsActiveAndEnabled() || c->IsTrigger() || ((layers >> layer) & 1u) == 0) {
                    continue;
                }
                const Rigidbody* body = OwningBody(*c);
                if (body != nullptr && !body->IsKinematic())
                    continue;  // it moves on its own
                // The walkable mask is tested alone, so a layer in both masks counts as walkable.
                const bool walkable = ((m_walkableMask >> layer) & 1u) != 0;
                AddCollider(
                    *c, walkable ? NavMeshGeometry::WALKABLE : NavMeshGeometry::NOT_WALKABLE, out);
            }
        }
    }
}

}  // namespace engine
