/*
 * Turns the motion of hazard boxes into single whoosh events around a listener. Update is the
 * entry point: every half second of passed time it has Refresh walk the scenes through Collect and
 * rebuild m_movers, then it compares each body's placement and distance with those stored on an
 * earlier call. A body therefore needs one measured call before its speed or approach can be
 * judged, and a closing one before it can sound.
 */
#include "game/race/HazardWhooshes.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/course/Crusher.h"

using namespace engine;

namespace {
// Levels load while a race is set up; the list of bodies is looked at again this often.
constexpr float REFRESH_SECONDS = 0.5f;

/// The point of the box nearest to p, in the box's own space.
Vector3 NearestLocalPoint(const BoxCollider& box, const Vector3& p) {
    // The clamp works about the box's centre, so the centre is taken off first and added back; a
    // listener inside the box gets its own position, hence distance 0.
    Vector3 local = box.GetTransform()->InverseTransformPoint(p) - box.Center();
    const Vector3 half = box.Size() * 0.5f;
    local = Vector3(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                    std::clamp(local.z, -half.z, half.z));
    return local + box.Center();
}

Vector3 Place(const Matrix4& m, const Vector3& local) {
    return Vector3(m * Vector4(local, 1.0f));
}

void Collect(GameObject* go, int moving, int deadly, std::vector<BoxCollider*>& out) {
    // An inactive object ends the walk here, which leaves out its whole subtree.
    if (!go->ActiveInHierarchy())
        return;
    const int layer = go->Layer();
    if (layer == moving || layer == deadly)
        for (BoxCollider* box : go->GetComponents<BoxCollider>())
            if (box->Enabled() && !box->IsTrigger() && !go->GetComponentInParent<Crusher>(true))
                out.push_back(box);
    for (Transform* child : go->GetTransform()->Children())
        Collect(child->GetGameObject(), moving, deadly, out);
}
}  // namespace

void HazardWhooshes::Refresh() {
    std::vector<BoxCollider*> boxes;
    const int moving = Layers::NameToLayer("MovingObstacle");
    const int deadly = Layers::NameToLayer("Deadly");
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
            Collect(root, moving, deadly, boxes);
    std::vector<Mover> next;
    next.reserve(boxes.size());
    // Bodies already watched keep their Mover, so a refresh loses neither the last distance nor a
    // running cool-down; those no longer collected are dropped.
    for (BoxCollider* box : boxes) {
        auto same = [box](const Mover& m) { return m.box.Get() == box; };
        auto it = std::find_if(m_movers.begin(), m_movers.end(), same);
        if (it != m_movers.end()) {
            next.push_back(*it);
        } else {
            Mover m;
            m.box = Ref<BoxCollider>(box);
            next.push_back(m);
        }
    }
    m_movers = std::move(next);
}

void HazardWhooshes::Update(const Vector3& listener, float dt, const OnPass& onPass) {
    m_refreshTimer -= dt;
    if (m_refreshTimer <= 0.0f) {
        m_refreshTimer = REFRESH_SECONDS;
        Refresh();
    }
    // Speed divides by dt, so a call without elapsed time stops here and leaves the stored
    // placements alone.
    if (dt <= 0.0f)
        return;
    for (Mover& m : m_movers) {
        const BoxCollider* box = m.box.Get();
        m.coolDown = std::max(0.0f, m.coolDown - dt);
        if (!box || !box->GetGameObject()->ActiveInHierarchy()) {
            // Marks the distance as unmeasured, so a returning body gets no speed from a placement
            // stored before it vanished.
            m.lastDistance = -1.0f;
            continue;
        }
        const Matrix4& matrix = box->GetTransform()->LocalToWorldMatrix();
        const Vector3 local = NearestLocalPoint(*box, listener);
        const Vector3 point = Place(matrix, local);
        const float distance = Vec::Distance(point, listener);
        if (m.lastDistance >= 0.0f) {
            // How fast the body itself moves there (its tip, for a spinning arm).
            const float speed = Vec::Distance(point, Place(m.lastMatrix, local)) / dt;
            const bool closing = distance < m.lastDistance - 1e-3f;
            // The nearest approach: it was coming closer and now it does not.
            if (m.closing && !closing && distance < m_radius && speed >= m_minSpeed &&
                m.coolDown <= 0.0f) {
                // At the default minimum of 45, a point that moved 1 unit in 0.02 seconds (speed
                // 50) gets here; one that moved 0.8 (speed 40) does not.
                onPass(point, speed);
                m.coolDown = m_coolDown;
            }
            m.closing = closing;
        }
        m.lastMatrix = matrix;
        m.lastDistance = distance;
    }
}
