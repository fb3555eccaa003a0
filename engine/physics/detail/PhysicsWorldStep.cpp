// PhysicsWorld: the step and its reports (drag, simulation, joint breaking, trigger overlaps,
// collision contacts).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

// Gathers the objects whose bounds overlap a box.
struct BoundsCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Keeps only the deepest point a narrow-phase algorithm reports.
struct DeepestPoint : btManifoldResult {
    float deepest = std::numeric_limits<float>::infinity();
    DeepestPoint(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        deepest = std::min(deepest, float(depth));
    }
};

void UndoJointImpulse(btRigidBody& rb, const btVector3& force, const btVector3& torque, float dt) {
    if (rb.isStaticOrKinematicObject())
        return;
    rb.applyCentralImpulse(-force * dt);
    rb.applyTorqueImpulse(-torque * dt);
}

bool BoundsOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
                   const btVector3& maxB) {
    return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() &&
           maxA.y() >= minB.y() && minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

// The collider a manifold point belongs to on one side (a body's compound child by its index).
ColliderId ResolveCollider(const btCollisionObject* object, int index) {
    if (object->getUserIndex() == RECORD_COLLIDER)
        return static_cast<const ColliderRecord*>(object->getUserPointer())->id;
    if (object->getUserIndex() == RECORD_BODY) {
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        if (index >= 0 && index < int(b->children.size()))
            return b->children[size_t(index)];
    }
    return 0;
}

// A push whose level part is shorter than this (steeper than about 75 degrees) is dropped rather
// than turned level: it has no sideways direction worth trusting.
constexpr float MIN_LEVEL_PART = 0.25f;

}  // namespace

void PhysicsWorld::Step(float dt) {
    Impl& w = *m_impl;
    w.BoundsForStep();
    w.events.clear();
    w.events.swap(w.pending);
    w.broken.clear();
    for (BodyRecord* b : w.BodiesInOrder())
        b->preStepVelocity = FromBt(b->rb->getLinearVelocity());
    w.ApplyDrag(dt);
    // One step of exactly dt: the engine owns the fixed clock, Bullet does no sub-stepping.
    w.world->stepSimulation(dt, 0, dt);
    // Bullet refreshes bounds before its collision pass, not after moving the bodies; the trigger
    // tests and the ray casts until the next step need them where the bodies are now.
    w.world->updateAabbs();
    for (ColliderRecord* c : w.RidingTriggers())
        w.PlaceColliderObject(*c);
    // Triggers riding on bodies move their leaves every step.
    for (int kind = 0; kind < 2; ++kind)
        for (uint32_t layers = w.rayTreeLayers[kind]; layers != 0; layers &= layers - 1)
            w.rayTrees[kind][__builtin_ctz(layers)].optimizeIncremental(1);
    w.CheckJoints(dt);
    w.ReportTriggers();
    w.ReportCollisions();
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return m_impl->events;
}

const std::vector<JointId>& PhysicsWorld::BrokenJoints() const {
    return m_impl->broken;
}

std::vector<ContactEvent> PhysicsWorld::TakePendingExits(ColliderId collider) {
    std::vector<ContactEvent> taken;
    auto& pending = m_impl->pending;
    auto keep = std::stable_partition(
        pending.begin(), pending.end(),
        [collider](const ContactEvent& e) { return e.a != collider && e.b != collider; });
    taken.assign(std::make_move_iterator(keep), std::make_move_iterator(pending.end()));
    pending.erase(keep, pending.end());
    return taken;
}

void PhysicsWorld::Impl::ApplyDrag(float dt) {
    for (BodyRecord* b : BodiesInOrder()) {
        if (!b->inWorld || !b->Dynamic())
            continue;
        // 1 / (1 + k dt) never reverses the motion, however large the drag.
        const float linear = 1.0f / (1.0f + std::max(b->settings.drag, 0.0f) * dt);
        const float angular = 1.0f / (1.0f + std::max(b->settings.angularDrag, 0.0f) * dt);
        b->rb->setLinearVelocity(b->rb->getLinearVelocity() * linear);
        b->rb->setAngularVelocity(b->rb->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::Impl::CheckJoints(float dt) {
    for (auto it = joints.begin(); it != joints.end();) {
        JointRecord& j = *it->second;
        if (!j.inWorld) {
            ++it;
            continue;
        }
        const btRigidBody& a = *Body(j.body).rb;
        const btVector3 force = j.feedback->m_appliedForceBodyA;
        // Bullet reports the torque about the body's centre of mass; the limit is about the anchor.
        const btVector3 anchor =
            a.getWorldTransform() * j.constraint->getFrameOffsetA().getOrigin();
        const btVector3 lever = anchor - a.getWorldTransform().getOrigin();
        const btVector3 torque = j.feedback->m_appliedTorqueBodyA - lever.cross(force);
        if (force.length() > j.breakForce || torque.length() > j.breakTorque) {
            // The solver has already spent this step holding the bodies together; a joint that
            // gave way should not have, so its push is taken back and a knock carries on.
            UndoJointImpulse(*Body(j.body).rb, force, j.feedback->m_appliedTorqueBodyA, dt);
            if (j.connected != 0)
                UndoJointImpulse(*Body(j.connected).rb, j.feedback->m_appliedForceBodyB,
                                 j.feedback->m_appliedTorqueBodyB, dt);
            world->removeConstraint(j.constraint.get());
            broken.push_back(j.id);
            it = joints.erase(it);
        } else {
            ++it;
        }
    }
}

Vector3 PhysicsWorld::Impl::PreStepVelocity(const ColliderRecord& c) const {
    return c.body != 0 ? Body(c.body).preStepVelocity : Vector3(0.0f);
}

namespace {

// A sure answer to "do these two shapes overlap?" for boxes and spheres, or none when the pair
// is too close to call (or of other kinds). Bullet rounds a box's edges by its margin, a
// sphere is all margin; the answer is only given with a clear distance either way, where the
// general test (a penetration-depth search) can only agree. Camera volumes, zones and pickups
// are boxes, the racers' parts boxes and spheres: most tests a step makes are decided here.
enum class Overlap { NO, YES, UNSURE };

float Clearance(float size) {
    return 1e-3f * (1.0f + size);
}

Overlap BoxBox(const BuiltShape& a, const btTransform& ta, const BuiltShape& b,
               const btTransform& tb) {
    const float ma = float(a.shape->getMargin()), mb = float(b.shape->getMargin());
    const Vector3 ha = a.halfExtents, hb = b.halfExtents;
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
    const btVector3 t = ta.invXform(tb.getOrigin());
    float abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            abs[i][j] = std::abs(float(r[i][j])) + 1e-6f;
    const float size = std::max({ha.x, ha.y, ha.z, hb.x, hb.y, hb.z});
    // Overlap of the sharp boxes along every separating axis; the rounded ones are the sharp
    // ones less at most sqrt(3) margins each side.
    const float rounding = 1.7321f * (ma + mb) + Clearance(size);
    float least = std::numeric_limits<float>::infinity();
    auto axis = [&](float ra, float rb, float distance) {
        const float overlap = ra + rb - std::abs(distance);
        least = std::min(least, overlap);
    };
    for (int i = 0; i < 3; ++i)
        axis(ha[i], hb.x * abs[i][0] + hb.y * abs[i][1] + hb.z * abs[i][2], float(t[i]));
    for (int j = 0; j < 3; ++j)
        axis(ha.x * abs[0][j] + ha.y * abs[1][j] + ha.z * abs[2][j], hb[j],
             float(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]));
    // Edge against edge: a's axis i crossed with b's axis j (lengths below 1 only make the
    // overlap and the separation both smaller, so the thresholds stay on the safe side).
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
            const float rb = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
            const float d = float(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float length = std::sqrt(std::max(1.0f - float(r[i][j] * r[i][j]), 0.0f));
            if (length < 1e-3f)
                continue;  // parallel edges: the face axes have it
            axis(ra / length, rb / length, d / length);
        }
    }
    if (least > rounding)
        return Overlap::YES;
    if (least < -Clearance(size))
        return Overlap::NO;
    return Overlap::UNSURE;
}

Overlap BoxSphere(const BuiltShape& box, const btTransform& tbox, const BuiltShape& sphere,
                  const btTransform& tsphere) {
    const float m = float(box.shape->getMargin());
    const btVector3 c = tbox.invXform(tsphere.getOrigin());
    // Distance from the centre to the box's core (the box less its margin), which the margin
    // and the radius together must reach.
    const Vector3 core = glm::max(box.halfExtents - Vector3(m), Vector3(0.0f));
    const Vector3 local(float(c.x()), float(c.y()), float(c.z()));
    const Vector3 outside = glm::max(glm::abs(local) - core, Vector3(0.0f));
    const float distance = glm::length(outside);
    const float reach = m + sphere.radius;
    const float clearance = Clearance(std::max({core.x, core.y, core.z, sphere.radius}));
    if (distance < reach - clearance)
        return Overlap::YES;
    // The sharp box holds the rounded one: outside it by a clear gap is no overlap.
    const Vector3 gap = glm::max(glm::abs(local) - box.halfExtents, Vector3(0.0f));
    if (glm::length(gap) > sphere.radius + clearance)
        return Overlap::NO;
    return Overlap::UNSURE;
}

Overlap SureOverlap(const BuiltShape& x, const btTransform& tx, const BuiltShape& y,
                    const btTransform& ty) {
    if (x.kind == ShapeKind::Box && y.kind == ShapeKind::Box)
        return BoxBox(x, tx, y, ty);
    if (x.kind == ShapeKind::Box && y.kind == ShapeKind::Sphere)
        return BoxSphere(x, tx, y, ty);
    if (x.kind == ShapeKind::Sphere && y.kind == ShapeKind::Box)
        return BoxSphere(y, ty, x, tx);
    return Overlap::UNSURE;
}

}  // namespace

bool PhysicsWorld::Impl::ShapesOverlap(const ColliderRecord& x, const ColliderRecord& y) const {
    const btTransform tx = ShapeWorld(x);
    const btTransform ty = ShapeWorld(y);
    if (const Overlap sure = SureOverlap(x.built, tx, y.built, ty); sure != Overlap::UNSURE)
        return sure == Overlap::YES;
    btCollisionObjectWrapper wx(nullptr, x.built.shape.get(), Carrier(x), tx, -1, -1);
    btCollisionObjectWrapper wy(nullptr, y.built.shape.get(), Carrier(y), ty, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher->findAlgorithm(&wx, &wy, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr)
        return false;
    DeepestPoint result(&wx, &wy);
    result.m_closestPointDistanceThreshold = 0.0f;
    algorithm->processCollision(&wx, &wy, world->getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher->freeCollisionAlgorithm(algorithm);
    // Touching faces do not count: a box resting on a trigger's face has not entered it.
    return result.deepest < 0.0f;
}

void PhysicsWorld::Impl::ReportTriggers() {
    // Bullet's cached manifolds keep points for steps after the shapes separate, so every trigger
    // is tested afresh against what the broad phase finds in its bounds. A static trigger can
    // only meet bodies, and a course holds far more of them (breakables, pickups, zones) than
    // there are bodies: they are found from the bodies' side, one query per body.
    std::vector<ColliderPair> overlaps;
    BoundsCollector found;
    auto test = [&](const ColliderRecord& t, const btVector3& tMin, const btVector3& tMax,
                    const ColliderRecord& o) {
        if (((layerMatrix[t.layer] >> o.layer) & 1u) == 0)
            return;
        btVector3 oMin, oMax;
        o.built.shape->getAabb(ShapeWorld(o), oMin, oMax);
        if (!BoundsOverlap(tMin, tMax, oMin, oMax))
            return;
        if (ShapesOverlap(t, o))
            overlaps.push_back(ColliderPair::Of(t.id, o.id));
    };
    // Triggers riding on bodies, against everything near them.
    for (const ColliderRecord* tp : RidingTriggers()) {
        const ColliderRecord& t = *tp;
        btVector3 tMin, tMax;
        t.built.shape->getAabb(ShapeWorld(t), tMin, tMax);
        found.objects.clear();
        broadphase->aabbTest(tMin, tMax, found);
        auto consider = [&](const ColliderRecord& o) {
            if (o.id == t.id || t.body == o.body)
                return;
            if (o.trigger && o.body != 0 && o.id < t.id)
                return;  // the other riding trigger's own pass has this pair
            test(t, tMin, tMax, o);
        };
        for (const btCollisionObject* object : found.objects) {
            if (object->getUserIndex() == RECORD_BODY) {
                const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
                for (ColliderId child : b->children)
                    consider(Collider(child));
            } else if (object->getUserIndex() == RECORD_COLLIDER) {
                consider(*static_cast<const ColliderRecord*>(object->getUserPointer()));
            }
        }
    }
    // Static triggers, against the solid colliders of the bodies whose bounds reach them: from
    // the trigger trees of the layers the body's parts meet.
    struct TreeLeaves : btDbvt::ICollide {
        std::vector<const ColliderRecord*> leaves;
        void Process(const btDbvtNode* leaf) override {
            leaves.push_back(static_cast<const ColliderRecord*>(leaf->data));
        }
    } near;
    for (const BodyRecord* bp : BodiesInOrder()) {
        const BodyRecord& b = *bp;
        const btBroadphaseProxy* proxy = b.rb->getBroadphaseHandle();
        if (!b.inWorld || !proxy || b.children.empty())
            continue;
        near.leaves.clear();
        const btDbvtVolume reach = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        for (uint32_t layers = rayTreeLayers[1]; layers != 0; layers &= layers - 1) {
            const int layer = __builtin_ctz(layers);
            if ((layerMatrix[layer] & b.layerBits) != 0)
                rayTrees[1][layer].collideTV(rayTrees[1][layer].m_root, reach, near);
        }
        for (const ColliderRecord* tp : near.leaves) {
            const ColliderRecord& t = *tp;
            if (!t.trigger || t.body != 0 || !t.objectInWorld)
                continue;
            btVector3 tMin, tMax;
            t.built.shape->getAabb(ShapeWorld(t), tMin, tMax);
            for (ColliderId child : b.children)
                test(t, tMin, tMax, Collider(child));
        }
    }
    const ContactTracker::Diff diff = triggerPairs.Update(std::move(overlaps));
    for (const ColliderPair& p : diff.exited)
        events.push_back({ContactKind::TriggerExit, p.a, p.b, {}, {}});
    for (const ColliderPair& p : diff.entered)
        events.push_back({ContactKind::TriggerEnter, p.a, p.b, {}, {}});
    for (const ColliderPair& p : diff.stayed)
        events.push_back({ContactKind::TriggerStay, p.a, p.b, {}, {}});
}

void PhysicsWorld::Impl::LevelStaticPushes() {
    // A static collider pushes a shape out of itself the shortest way. For a foot swung into a
    // wall near its bottom that is down through the floor, and for a shape brushing a wall's top
    // edge it is up and over: either way the body the shape belongs to is carried along. The
    // pairs set to level pushes are only ever held back sideways.
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        int bodySide;
        if (o0->getUserIndex() == RECORD_BODY && o1->getUserIndex() == RECORD_COLLIDER)
            bodySide = 0;
        else if (o1->getUserIndex() == RECORD_BODY && o0->getUserIndex() == RECORD_COLLIDER)
            bodySide = 1;
        else
            continue;
        const btCollisionObject* bodyObject = bodySide == 0 ? o0 : o1;
        const auto& wall =
            *static_cast<const ColliderRecord*>((bodySide == 0 ? o1 : o0)->getUserPointer());
        const uint32_t levelled = levelPushes[wall.layer];
        if (wall.body != 0 || levelled == 0 ||
            (static_cast<const BodyRecord*>(bodyObject->getUserPointer())->layerBits & levelled) ==
                0)
            continue;
        // Backwards: removing a point moves the last one into its place.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& point = manifold->getContactPoint(i);
            const ColliderId id =
                ResolveCollider(bodyObject, bodySide == 0 ? point.m_index0 : point.m_index1);
            if (id == 0 || ((levelled >> Collider(id).layer) & 1u) == 0)
                continue;
            // The normal points from body 1 towards body 0: the push on body 0's shape.
            btVector3 push = bodySide == 0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            push.setY(0.0f);
            const btScalar level = push.length();
            if (level < MIN_LEVEL_PART) {
                manifold->removeContactPoint(i);
                continue;
            }
            push /= level;
            point.m_normalWorldOnB = bodySide == 0 ? push : -push;
            // The depth along the new normal: never deeper than along the old one.
            point.m_distance1 = (point.getPositionWorldOnA() - point.getPositionWorldOnB())
                                    .dot(point.m_normalWorldOnB);
        }
    }
}

void PhysicsWorld::Impl::ReportCollisions() {
    auto resolve = [](const btCollisionObject* object, int index) {
        return ResolveCollider(object, index);
    };
    // One entry per manifold point, grouped by pair; points are only kept for new contacts.
    using Touch = ManifoldTouch;
    std::vector<Touch>& touches = scratchTouches;
    touches.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            const ColliderId first = resolve(manifold->getBody0(), point.m_index0);
            const ColliderId second = resolve(manifold->getBody1(), point.m_index1);
            if (first == 0 || second == 0 || first == second)
                continue;
            touches.push_back(
                {ColliderPair::Of(first, second), first, &point, uint32_t(touches.size())});
        }
    }
    // The points of a pair keep the manifolds' order, which the same history always repeats.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        return x.pair < y.pair || (x.pair == y.pair && x.order < y.order);
    });
    std::vector<ColliderPair> current;
    current.reserve(touches.size());
    for (const Touch& t : touches)
        if (current.empty() || !(current.back() == t.pair))
            current.push_back(t.pair);
    const ContactTracker::Diff diff = collisionPairs.Update(std::move(current));
    auto relative = [this](const ColliderPair& p) {
        return PreStepVelocity(Collider(p.a)) - PreStepVelocity(Collider(p.b));
    };
    for (const ColliderPair& p : diff.exited)
        events.push_back({ContactKind::CollisionExit, p.a, p.b, relative(p), {}});
    for (const ColliderPair& p : diff.entered) {
        ContactEvent e{ContactKind::CollisionEnter, p.a, p.b, relative(p), {}};
        auto range =
            std::equal_range(touches.begin(), touches.end(), Touch{p, 0, nullptr, 0},
                             [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
        for (auto t = range.first; t != range.second; ++t) {
            // Bullet's normal points from body 1 towards body 0; reports point from b towards a.
            const Vector3 normal =
                FromBt(t->point->m_normalWorldOnB) * (p.a == t->first ? 1.0f : -1.0f);
            const Vector3 at = 0.5f * (FromBt(t->point->getPositionWorldOnA()) +
                                       FromBt(t->point->getPositionWorldOnB()));
            e.points.push_back({at, normal, float(t->point->getDistance())});
        }
        events.push_back(std::move(e));
    }
}

}  // namespace engine::detail
