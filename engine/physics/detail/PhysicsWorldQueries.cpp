// PhysicsWorld: ray casts, bounds and the debug drawing.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/RayShapeTests.h"

namespace engine::detail {

namespace {

// Ray against a mesh's triangles, both faces (course meshes come from any modelling tool and
// their winding is not to be trusted).
struct MeshRay : btTriangleRaycastCallback {
    // The start value and the strict comparison in reportHit mean that a triangle exactly at the
    // ray's far end does not count as a hit.
    float bestFraction = 1.0f;
    btVector3 bestNormal{0, 0, 0};
    bool hit = false;
    // Flags of 0 ask for no back-face culling, and Bullet then turns the reported normal towards
    // the side the ray comes from.
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        if (fraction < bestFraction) {
            bestFraction = fraction;
            bestNormal = normal.normalized();
            hit = true;
        }
        // Bullet takes the returned value as its new hit fraction, so triangles farther along the
        // ray are passed over from here on.
        return fraction;
    }
};

// Works wholly in the shape's own frame. `d` must be of unit length, since the hit is reported as
// a distance along it and the mesh case builds its end point from `d * maxDistance`.
std::optional<LocalRayHit> RayShape(const BuiltShape& s, const Vector3& o, const Vector3& d,
                                    float maxDistance) {
    switch (s.kind) {
        case ShapeKind::Box:
            return RayBox(o, d, s.halfExtents, maxDistance);
        case ShapeKind::Sphere:
            return RaySphere(o, d, s.radius, maxDistance);
        case ShapeKind::Capsule:
            return RayCapsule(o, d, s.radius, s.halfSegment, s.axis, maxDistance);
        case ShapeKind::Mesh: {
            auto* mesh = static_cast<btBvhTriangleMeshShape*>(s.shape.get());
            const btVector3 from = ToBt(o), to = ToBt(o + d * maxDistance);
            MeshRay ray(from, to);
            mesh->performRaycast(&ray, from, to);
            if (!ray.hit)
                return std::nullopt;
            // The fraction is of the segment given to Bullet: 0.25 of a 40 unit ray is a hit at
            // distance 10.
            return LocalRayHit{ray.bestFraction * maxDistance, FromBt(ray.bestNormal)};
        }
    }
    return std::nullopt;
}

// Tests the ray against each collider the broad phase passes, keeping the nearest hit.
struct RayCollector : btBroadphaseRayCallback {
    const PhysicsWorld::Impl* world = nullptr;
    Vector3 origin{0.0f}, direction{0.0f};
    float length = 0.0f;
    uint32_t mask = 0;
    bool hitTriggers = false;
    std::optional<RayHitData> best;

    // The broad phase walk only looks at bodies: the other colliders come from the ray tree.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != RECORD_BODY)
            return true;
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        // A cheap way out for the whole body. Passing it only means that some child is on a wanted
        // layer, so Test checks each child's layer again.
        if ((b->layerBits & mask) == 0)
            return true;
        for (ColliderId child : b->children)
            Test(world->Collider(child));
        return true;
    }

    // Both walks, trees and bodies, end here and share `best`, so a hit from one shortens the
    // tests of the other.
    void Test(const ColliderRecord& c) {
        if (((mask >> c.layer) & 1u) == 0)
            return;
        if (c.trigger && !hitTriggers)
            return;
        const btTransform t = world->ShapeWorld(c);
        const btTransform inv = t.inverse();
        // The origin takes the full inverse transform but the direction only its rotation. The
        // direction keeps its unit length, so a local distance is also a world distance.
        const Vector3 localOrigin = FromBt(inv * ToBt(origin));
        const Vector3 localDir = FromBt(inv.getBasis() * ToBt(direction));
        // After a hit at 12 on a 100 unit ray, the next shape is tested over 12 units only.
        const float limit = best ? best->distance : length;
        std::optional<LocalRayHit> hit = RayShape(c.built, localOrigin, localDir, limit);
        if (!hit)
            return;
        // Equal distances go to the older collider, so that the answer does not depend on the
        // order the broad phase visits them in.
        if (best && (hit->distance > best->distance ||
                     (hit->distance == best->distance && c.id > best->collider)))
            return;
        RayHitData data;
        data.collider = c.id;
        data.body = c.body;
        data.distance = hit->distance;
        data.point = origin + direction * hit->distance;
        data.normal = glm::normalize(FromBt(t.getBasis() * ToBt(hit->normal)));
        best = data;
    }
};

// Takes the farther of the two faces on each axis, which holds for a point inside or outside the
// box. From the origin, a box from (-3, 0, 0) to (1, 4, 0) gives (3, 4, 0), so 5.
float FarthestCorner(const Vector3& from, const btVector3& mn, const btVector3& mx) {
    const Vector3 lo = FromBt(mn), hi = FromBt(mx);
    const Vector3 far = glm::max(glm::abs(lo - from), glm::abs(hi - from));
    return glm::length(far);
}

}  // namespace

std::optional<RayHitData> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) const {
    // Bodies placed since the last step may still have old boxes in the broad phase, which both
    // the ray's length and the body walk below rely on.
    m_impl->FlushBounds();
    const float dirLength = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values. An infinite maxDistance passes and is cut down below.
    if (!(dirLength > 1e-12f) || !(maxDistance > 0.0f))
        return std::nullopt;
    const Vector3 dir = direction / dirLength;
    // An unlimited ray only has to reach past everything there is; a finite end keeps the
    // broad-phase walk and the triangle tests well conditioned.
    btVector3 worldMin, worldMax;
    m_impl->broadphase->getBroadphaseAabb(worldMin, worldMax);
    // The extra unit keeps a hit on the outermost corner short of the ray's end. With that corner
    // 5 away, an unlimited ray becomes 6 long, while a maxDistance of 2 stays 2.
    const float length = std::min(maxDistance, FarthestCorner(origin, worldMin, worldMax) + 1.0f);

    RayCollector collector;
    collector.world = m_impl.get();
    collector.origin = origin;
    collector.direction = dir;
    collector.length = length;
    collector.mask = layerMask;
    collector.hitTriggers = hitTriggers;
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse instead of a division by zero. The sign tells the
        // box test which face of each axis the ray meets first.
        collector.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
    }
    collector.m_lambda_max = length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    struct TreeLeaves : btDbvt::ICollide {
        RayCollector* collector = nullptr;
        void Process(const btDbvtNode* leaf) override {
            collector->Test(*static_cast<const ColliderRecord*>(leaf->data));
        }
    } leaves;
    leaves.collector = &collector;
    const btVector3 none(0, 0, 0);
    // The order the trees and leaves are walked in does not matter: the nearest hit wins, and
    // of equally near ones the oldest collider.
    for (int kind = 0; kind < (hitTriggers ? 2 : 1); ++kind)
        for (uint32_t layers = layerMask & m_impl->rayTreeLayers[kind]; layers != 0;
             layers &= layers - 1) {
            // Each round takes the lowest set bit and the loop then clears it: layers 0b1010 visit
            // tree 1, then tree 3. The loop ends at zero, for which __builtin_ctz is undefined.
            const btDbvt& tree = m_impl->rayTrees[kind][__builtin_ctz(layers)];
            // rayStack is scratch space shared by every cast on this world, so two casts must not
            // run at the same time, although Raycast is const.
            tree.rayTestInternal(tree.m_root, from, to, collector.m_rayDirectionInverse,
                                 collector.m_signs, length, none, none, m_impl->rayStack, leaves);
        }
    // A layer's bit can outlast the bodies that set it, which costs a needless walk but never
    // loses a hit.
    if ((layerMask & m_impl->bodyLayersSeen) != 0)
        m_impl->broadphase->rayTest(from, to, collector);

    // A hit is drawn in red up to its point, a miss in green over the shortened length.
    if (m_impl->debugDraw) {
        const Vector3 end = collector.best ? collector.best->point : origin + dir * length;
        m_impl->debugRays.push_back(
            {origin, end, collector.best ? Color(1, 0.2f, 0.2f) : Color(0.2f, 1, 0.2f)});
    }
    return collector.best;
}

// Gives the world box of the shape where it is now, even for a disabled collider. Without a valid
// shape it returns false and leaves `min` and `max` untouched.
bool PhysicsWorld::ColliderBounds(ColliderId id, Vector3& min, Vector3& max) const {
    m_impl->FlushBounds();
    const ColliderRecord& c = m_impl->Collider(id);
    if (!c.built.Valid())
        return false;
    btVector3 mn, mx;
    c.built.shape->getAabb(m_impl->ShapeWorld(c), mn, mx);
    min = FromBt(mn);
    max = FromBt(mx);
    return true;
}

void PhysicsWorld::SetDebugDraw(bool enabled) {
    m_impl->debugDraw = enabled;
    if (!enabled)
        m_impl->debugRays.clear();
}

bool PhysicsWorld::DebugDraw() const {
    return m_impl->debugDraw;
}

// Appends to `out` without clearing it, and draws the colliders whether or not debug drawing is
// on. The recorded rays are copied, not used up, so they come back on the next call until they are
// cleared.
void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
    const Color triggerColour(1.0f, 0.85f, 0.1f), staticColour(0.5f, 0.8f, 0.5f),
        dynamicColour(0.3f, 0.6f, 1.0f), kinematicColour(0.8f, 0.4f, 1.0f);
    for (const auto& [id, c] : m_impl->colliders) {
        // The second test leaves out a solid collider that is attached to a body but is not at
        // present a child of its compound.
        if (!c->Live() || (c->body != 0 && !c->trigger && !c->IsChild()))
            continue;
        Color colour = staticColour;
        if (c->trigger)
            colour = triggerColour;
        else if (c->body != 0)
            colour = m_impl->Body(c->body).Dynamic() ? dynamicColour : kinematicColour;
        AppendWireShape(c->built, m_impl->ShapeWorld(*c), colour, out);
    }
    out.insert(out.end(), m_impl->debugRays.begin(), m_impl->debugRays.end());
}

// Leaves the debug flag as it is, so later casts go on being recorded while it is set.
void PhysicsWorld::ClearDebugRays() {
    m_impl->debugRays.clear();
}

}  // namespace engine::detail
