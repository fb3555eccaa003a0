/*
 * Implements the physics world on top of Bullet, keeping a record for each body, collider and
 * joint and bringing Bullet's objects into line with it. A body's solid colliders become children
 * of one compound shape, while static colliders and triggers get collision objects of their own.
 * Setters change the record first and then call RebuildBody, SyncColliderObject or a lighter
 * update. Bullet places a body at its centre of mass along its principal axes, so b.frame converts
 * between that placement and the origin callers use. Pose changes of bodies and their children
 * leave bounds pending, to be settled before a query or step.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Sections: filtering · Impl upkeep · world settings · bodies · colliders · joints.

namespace engine::detail {

// ---- filtering --------------------------------------------------------------------------------

namespace {

// What the broad phase needs to know about one side of a pair.
struct PairSide {
    bool dynamic = false;
    bool trigger = false;
    // The layers this side is on, and in mask the layers it collides with. A body joins those of
    // all its solid children, so both can hold several bits.
    uint32_t bits = 0;
    uint32_t mask = 0;
};

PairSide Describe(const btCollisionObject* o) {
    if (o->getUserIndex() == RECORD_BODY) {
        const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        // A body is never described as a trigger: its trigger colliders stay out of the compound
        // and have objects of their own.
        return {b->Dynamic(), false, b->layerBits, b->layerMask};
    }
    if (o->getUserIndex() == RECORD_COLLIDER) {
        const auto* c = static_cast<const ColliderRecord*>(o->getUserPointer());
        // A lone collider has exactly one bit: layer 3 gives bits 8.
        return {false, c->trigger, 1u << c->layer, c->world->layerMatrix[c->layer]};
    }
    // An object without a known record has no bits and an empty mask, so the filter pairs it with
    // nothing.
    return {};
}

// Bullet only builds contacts for solid pairs with a dynamic side whose layers touch. Triggers
// never get pairs here: their overlaps are tested afresh after every step.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PairSide a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PairSide b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.trigger || b.trigger)
            return false;
        // Static and kinematic objects are not moved by contacts, so a pair made only of these
        // would have nothing to solve.
        if (!a.dynamic && !b.dynamic)
            return false;
        // Testing one direction is enough because SetLayerCollision always writes both halves of
        // the matrix.
        return (a.bits & b.mask) != 0;
    }
};

// A compound body may hold colliders on different layers; the broad phase passes the body if any
// of them touches, and this per-child test keeps the others out of the narrow phase.
bool ChildShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const ColliderRecord*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderRecord*>(s1->getUserPointer());
    // A shape without a collider record has no layer to judge by, so the pair is let through.
    if (c0 == nullptr || c1 == nullptr)
        return true;
    return ((c0->world->layerMatrix[c0->layer] >> c1->layer) & 1u) != 0;
}

// Gives the world a look at the step's contacts after the narrow phase made them and before the
// solver acts on them.
struct ShapingDispatcher : btCollisionDispatcher {
    PhysicsWorld::Impl* world;
    ShapingDispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl* w)
        : btCollisionDispatcher(configuration), world(w) {}
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        // The base call has to come first, since it makes the contacts that LevelStaticPushes
        // works on.
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        if (world->levelPushLayers != 0)
            world->LevelStaticPushes();
    }
};

// The callers are assertions, which vanish when NDEBUG is defined; the attribute then keeps the
// compiler quiet about a function nobody calls.
[[maybe_unused]] bool ValidLayer(int layer) {
    return layer >= 0 && layer < LAYER_COUNT;
}

}  // namespace

// ---- Impl upkeep --------------------------------------------------------------------------------

bool ColliderRecord::Live() const {
    // A static collider has body 0 and must not reach the lookup, as 0 names no body. A collider
    // whose shape could not be built keeps its record but takes no part in the simulation.
    return enabled && built.Valid() && (body == 0 || world->Body(body).enabled);
}

PhysicsWorld::Impl::Impl() {
    // Bullet's world is handed plain pointers to these four helpers, so they are made before it
    // and have to outlive it.
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<ShapingDispatcher>(configuration.get(), this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get());
    world->setGravity(btVector3(0, 0, 0));  // every body carries its own gravity
    // Static colliders only move when code moves them, and then their bounds are refreshed at once.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // A body of zero mass that stands for the world as the second side of joints with no connected
    // body.
    worldAnchor = std::make_unique<btRigidBody>(0.0f, nullptr, &emptyShape);
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), ALL_LAYERS);
    // These two callbacks are Bullet globals shared by all worlds. That is why ChildShapesMayTouch
    // finds its matrix through the collider's record and not through a captured world.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

PhysicsWorld::Impl::~Impl() {
    // The Bullet world refers to the records' objects: take everything out before they go.
    for (auto& [id, j] : joints)
        if (j->inWorld)
            world->removeConstraint(j->constraint.get());
    for (auto& [id, c] : colliders)
        if (c->objectInWorld)
            world->removeCollisionObject(c->object.get());
    for (auto& [id, b] : bodies)
        if (b->inWorld)
            world->removeRigidBody(b->rb.get());
    // Constraints refer to the rigid bodies on both sides, so the joints are released before the
    // bodies.
    joints.clear();
    colliders.clear();
    bodies.clear();
    colliderById.clear();
    bodyById.clear();
}

// The id must belong to a living body. Code that may hold an old id asks FindBody and checks for
// null, as SettlePendingBounds does.
BodyRecord& PhysicsWorld::Impl::Body(BodyId id) {
    BodyRecord* b = FindBody(id);
    assert(b && "unknown body id");
    return *b;
}

const BodyRecord& PhysicsWorld::Impl::Body(BodyId id) const {
    const BodyRecord* b = FindBody(id);
    assert(b && "unknown body id");
    return *b;
}

ColliderRecord& PhysicsWorld::Impl::Collider(ColliderId id) {
    ColliderRecord* c = FindCollider(id);
    assert(c && "unknown collider id");
    return *c;
}

const ColliderRecord& PhysicsWorld::Impl::Collider(ColliderId id) const {
    const ColliderRecord* c = FindCollider(id);
    assert(c && "unknown collider id");
    return *c;
}

btTransform PhysicsWorld::Impl::ShapeWorld(const ColliderRecord& c) const {
    // The pose has a different meaning in each case: world space for a static collider, the body's
    // origin for one that rides on a body. A child is read from the compound, which is relative to
    // the centre of mass. With the origin at x = 5, the centre of mass 1 further and a child 2
    // from the origin, the compound holds 1 and the rigid body stands at 6, which gives 7.
    if (c.body == 0)
        return ToBt(c.pose) * c.built.offset;
    const BodyRecord& b = Body(c.body);
    if (c.IsChild())
        return b.rb->getWorldTransform() * b.compound->getChildTransform(c.childIndex);
    return b.OriginTransform() * ToBt(c.pose) * c.built.offset;
}

const btCollisionObject* PhysicsWorld::Impl::Carrier(const ColliderRecord& c) const {
    // A solid child is represented in Bullet by its body's object, so a lookup by carrier has to
    // go through the body.
    if (c.IsChild())
        return Body(c.body).rb.get();
    return c.object.get();
}

namespace {
btDbvtVolume BoundsOf(const ColliderRecord& c, const btTransform& t) {
    btVector3 mn, mx;
    c.built.shape->getAabb(t, mn, mx);
    return btDbvtVolume::FromMM(mn, mx);
}
}  // namespace

void PhysicsWorld::Impl::PlaceColliderObject(ColliderRecord& c) {
    // Colliders that have only ever been solid children, or were never live, have no object to
    // place.
    if (!c.object)
        return;
    const btTransform t = ShapeWorld(c);
    c.object->setWorldTransform(t);
    if (!c.objectInWorld)
        return;
    // Nothing else refreshes these bounds: the objects are put to sleep and the world's full
    // refresh is off. The ray tree is a separate structure and needs its own update, or rays would
    // test the old place.
    world->updateSingleAabb(c.object.get());
    btDbvtVolume volume = BoundsOf(c, t);
    RayTree(c).update(c.leaf, volume);
}

void PhysicsWorld::Impl::TakeColliderObjectOut(ColliderRecord& c) {
    // The cached list holds plain pointers, so it is marked stale even if the object is already
    // out; DestroyCollider comes through here before it frees the record.
    ridingTriggersStale = true;
    if (!c.objectInWorld)
        return;
    world->removeCollisionObject(c.object.get());
    btDbvt& tree = RayTree(c);
    tree.remove(c.leaf);
    // The layer's bit may go only with the last leaf of its tree. It is cleared under leafLayer
    // and leafTrigger, the values at insertion, because SetColliderLayer and SetColliderTrigger
    // change the current ones before the object is taken out.
    if (tree.empty())
        rayTreeLayers[c.leafTrigger] &= ~(1u << c.leafLayer);
    c.leaf = nullptr;
    c.objectInWorld = false;
}

void PhysicsWorld::Impl::SyncColliderObject(ColliderRecord& c) {
    ridingTriggersStale = true;
    // A solid collider on a body gets no object here, as it already takes part through the
    // compound.
    const bool wanted = c.Live() && (c.body == 0 || c.trigger);
    // The object goes out even when it is wanted again: pairs are filtered only when they are
    // made, and a new layer or trigger flag also means another ray tree.
    TakeColliderObjectOut(c);
    if (!wanted)
        return;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(RECORD_COLLIDER);
    }
    // Set each time, because SetColliderShape may have replaced the shape since the object was
    // made.
    c.object->setCollisionShape(c.built.shape.get());
    c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    c.object->setWorldTransform(ShapeWorld(c));
    world->addCollisionObject(c.object.get());
    // Sleeping keeps static objects out of the per-step bounds refresh; they are moved by hand.
    c.object->forceActivationState(ISLAND_SLEEPING);
    // Noted before the insertion, so that the later removal finds the same tree whatever the
    // collider's layer has become by then.
    c.leafLayer = c.layer;
    c.leafTrigger = c.trigger;
    c.leaf = RayTree(c).insert(BoundsOf(c, c.object->getWorldTransform()), &c);
    rayTreeLayers[c.leafTrigger] |= 1u << c.leafLayer;
    c.objectInWorld = true;
}

const std::vector<ColliderRecord*>& PhysicsWorld::Impl::RidingTriggers() {
    // Rebuilt only when asked for after a change, so steps in which no trigger was added, moved to
    // another body or switched do not walk all colliders.
    if (ridingTriggersStale) {
        ridingTriggers.clear();
        for (auto& [id, c] : colliders)
            if (c->trigger && c->body != 0 && c->objectInWorld)
                ridingTriggers.push_back(c.get());
        ridingTriggersStale = false;
    }
    return ridingTriggers;
}

void PhysicsWorld::Impl::SyncBodyTriggers(const BodyRecord& b) {
    // Solid children move with the compound, but each trigger has an object of its own that has to
    // be carried along.
    for (ColliderId id : b.colliders) {
        ColliderRecord& c = Collider(id);
        if (c.trigger)
            PlaceColliderObject(c);
    }
}

void PhysicsWorld::Impl::ApplyGravity(BodyRecord& b) {
    // A kinematic body gets zero gravity whatever its setting says, since it follows its
    // transform.
    const bool pulled = b.settings.useGravity && b.Dynamic();
    b.rb->setGravity(pulled ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
    if (b.inWorld)
        return;
    world->addRigidBody(b.rb.get());
    ApplyGravity(b);
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld)
        return;
    world->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

namespace {

// Mass properties of a body from its solid children, in the origin's frame.
struct MassProperties {
    btVector3 centre{0, 0, 0};
    btMatrix3x3 axes = btMatrix3x3::getIdentity();  // principal frame -> origin frame
    btVector3 moments{0, 0, 0};
};

btMatrix3x3 Diagonal(const btVector3& d) {
    return btMatrix3x3(d.x(), 0, 0, 0, d.y(), 0, 0, 0, d.z());
}

MassProperties ComputeMass(const std::vector<const ColliderRecord*>& solids, float mass,
                           const std::optional<Vector3>& comOverride) {
    // Works in three steps: the centroid weighted by volume, the sum of the children's inertia
    // tensors about the chosen centre, then a rotation to the axes in which that tensor is
    // diagonal.
    MassProperties mp;
    float volume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (const ColliderRecord* c : solids) {
        const btTransform t = ToBt(c->pose) * c->built.offset;
        volume += c->built.volume;
        // With volumes 1 at x = 0 and 3 at x = 4 the centre comes out at 12 / 4 = 3.
        weighted += t.getOrigin() * c->built.volume;
    }
    // A fixed centre replaces the centroid, but the mass is still shared out by volume below and
    // the inertia is taken about the fixed point.
    if (comOverride)
        mp.centre = ToBt(*comOverride);
    else if (volume > 0.0f)
        mp.centre = weighted / volume;

    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (volume > 0.0f) {
        for (const ColliderRecord* c : solids) {
            // A child without volume gets no share of the mass; skipping it also spares Bullet an
            // inertia calculation with zero mass.
            if (c->built.volume <= 0.0f)
                continue;
            // A mass of 8 over volumes 1 and 3 is shared as 2 and 6.
            const float m = mass * c->built.volume / volume;
            const btTransform t = ToBt(c->pose) * c->built.offset;
            btVector3 local;
            c->built.shape->calculateLocalInertia(m, local);
            const btMatrix3x3& r = t.getBasis();
            // The shape reports its inertia along its own axes; multiplying by the rotation on
            // both sides expresses it in the body's origin frame, where the tensors can be added.
            btMatrix3x3 inertia = r * Diagonal(local) * r.transpose();
            // Parallel axes: move each child's tensor to the common centre of mass.
            const btVector3 d = t.getOrigin() - mp.centre;
            const float dd = d.dot(d);
            // For m = 2 and d = (3, 0, 0) this adds nothing about x and 18 about y and z.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    inertia[i][j] += m * ((i == j ? dd : 0.0f) - d[i] * d[j]);
            tensor += inertia;
        }
    } else {
        // No volume to spread the mass over: behave like a ball of unit diameter.
        tensor = Diagonal(btVector3(1, 1, 1) * 0.1f * mass);
    }
    // Afterwards the tensor is diagonal and its diagonal holds the principal moments, while
    // mp.axes has received the rotation that leads back to the origin frame.
    tensor.diagonalize(mp.axes, 1e-6f, 32);
    // Bullet takes a moment of zero to mean that the body cannot turn about that axis, so each
    // moment is held just above zero.
    const float floor = 1e-6f * std::max(mass, 1e-6f);
    mp.moments = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor),
                           std::max(tensor[2][2], floor));
    return mp;
}

float SmallestExtent(const BuiltShape& s) {
    // Measured from the centre to the nearest surface, so a box gives half its shortest edge. A
    // mesh gives 0, which RebuildBody reads as "no size known".
    switch (s.kind) {
        case ShapeKind::Box:
            return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return s.radius;
        case ShapeKind::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace

// Derives everything Bullet holds about the body from its record again: compound, mass, flags,
// motion, broad-phase entry and joint frames. The old placement, motion and filter values are read
// first, because they can no longer be recovered once b.frame and the compound have changed.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
    btRigidBody& rb = *b.rb;
    // Keep the origin where it is: only the frame behind it changes.
    const btTransform origin = b.OriginTransform();
    // For a kinematic body this is the start of its pending travel. It is carried over as an
    // origin, so the rebuild neither adds nor loses motion.
    const btTransform interpolationOrigin = rb.getInterpolationWorldTransform() * b.frameInverse;
    const btVector3 oldCentre = rb.getWorldTransform().getOrigin();
    btVector3 velocity = rb.getLinearVelocity();
    const btVector3 spin = rb.getAngularVelocity();
    const uint32_t oldBits = b.layerBits, oldMask = b.layerMask;
    const bool oldKinematic = rb.isKinematicObject();
    const btCollisionShape* oldShape = rb.getCollisionShape();

    // Every former child is reset, so one that has been switched off or turned into a trigger does
    // not keep an index into the new compound. This looks up each old child, so their records must
    // still exist here.
    for (ColliderId id : b.children)
        Collider(id).childIndex = -1;
    b.children.clear();
    // Taken from the back, so that no remaining child has to change its place.
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);

    std::vector<const ColliderRecord*> solids;
    for (ColliderId id : b.colliders) {
        const ColliderRecord& c = Collider(id);
        if (!c.trigger && c.Live())
            solids.push_back(&c);
    }
    const MassProperties mp = ComputeMass(solids, b.settings.mass, b.comOverride);
    // Bullet wants the inertia to be diagonal about the object's own origin, so the rigid body
    // sits at origin * frame. With the origin at height 5 and the centre of mass 1 above it,
    // Bullet's transform is at 6.
    b.frame = btTransform(mp.axes, mp.centre);
    b.frameInverse = b.frame.inverse();
    b.inertia = FromBt(mp.moments);

    b.layerBits = 0;
    b.layerMask = 0;
    float smallest = 0.0f;
    const btTransform& toFrame = b.frameInverse;
    for (const ColliderRecord* c : solids) {
        ColliderRecord& child = Collider(c->id);
        // The count before the addition is the index the new child gets; ShapeWorld and the pose
        // setters use it to find the child again.
        child.childIndex = b.compound->getNumChildShapes();
        b.compound->addChildShape(toFrame * ToBt(child.pose) * child.built.offset,
                                  child.built.shape.get());
        b.children.push_back(child.id);
        b.layerBits |= 1u << child.layer;
        b.layerMask |= layerMatrix[child.layer];
        // Bits are only ever added here, so a layer can stay marked after its last body collider
        // has gone.
        bodyLayersSeen |= 1u << child.layer;
        const float e = SmallestExtent(child.built);
        // Zero extents are passed over so that a mesh does not pull the minimum to 0, which would
        // turn the swept test off. A box of half extent 0.2 beside a mesh gives a threshold of 0.2
        // and a swept radius of 0.1.
        if (e > 0.0f)
            smallest = smallest > 0.0f ? std::min(smallest, e) : e;
    }
    rb.setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                            : b.compound.get());

    // Zero mass is Bullet's sign for a body that contacts cannot move: a kinematic body pushes
    // others and takes no push itself.
    if (b.settings.kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The lower bound matters because a mass of exactly zero would make Bullet treat the body
        // as static.
        rb.setMassProps(std::max(b.settings.mass, 1e-6f), mp.moments);
    }
    rb.setAngularFactor(btVector3(b.settings.lockRotationX ? 0.0f : 1.0f,
                                  b.settings.lockRotationY ? 0.0f : 1.0f,
                                  b.settings.lockRotationZ ? 0.0f : 1.0f));
    rb.setDamping(0.0f, 0.0f);  // drag is applied by the world with its own law
    // The body never falls asleep, so a force or velocity given by code acts without the body
    // having to be woken.
    rb.setActivationState(DISABLE_DEACTIVATION);
    // Fast small limbs would tunnel through thin course parts without a swept test.
    rb.setCcdMotionThreshold(b.Dynamic() ? smallest : 0.0f);
    rb.setCcdSweptSphereRadius(0.5f * smallest);

    rb.setWorldTransform(origin * b.frame);
    rb.setInterpolationWorldTransform(interpolationOrigin * b.frame);
    // Uses the rotation just set, so it has to follow setWorldTransform.
    rb.updateInertiaTensor();
    // Bullet stores the velocity of the centre of mass, and on a turning body another centre moves
    // differently. With a spin of 2 about z and a centre shifted by 1 along x, the velocity gains
    // 2 along y.
    if (b.Dynamic()) {
        // The centre of mass may have moved; keep the motion of the body as a whole.
        velocity += spin.cross(rb.getWorldTransform().getOrigin() - oldCentre);
        rb.setLinearVelocity(velocity);
        // The factor removes any spin left about an axis that has just been locked.
        rb.setAngularVelocity(spin * rb.getAngularFactor());
    } else {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Pairs are filtered when the broad phase makes them: a body whose layers, kind or shape type
    // changed goes out and back in; otherwise the compound's revision refreshes its pairs.
    const bool refilter = oldBits != b.layerBits || oldMask != b.layerMask ||
                          oldKinematic != b.settings.kinematic ||
                          oldShape != rb.getCollisionShape();
    // Removal is what forces the filter to run again, since AddBodyToWorld returns at once for a
    // body still in the world. A disabled body goes out here and stays out.
    if (refilter || !b.enabled)
        RemoveBodyFromWorld(b);
    if (b.enabled && b.inWorld)
        world->updateSingleAabb(&rb);
    if (b.enabled)
        AddBodyToWorld(b);
    SyncBodyTriggers(b);
    // Joint frames are relative to the centre of mass, so they are stale once b.frame changes.
    // SyncJoint follows because the body may have entered or left the world just now.
    for (auto& [id, j] : joints)
        if (j->body == b.id || j->connected == b.id) {
            UpdateJointFrames(*j);
            SyncJoint(*j);
        }
}

void PhysicsWorld::Impl::EndContacts(ColliderId id) {
    // The exits are queued in pending. Call this while the collider and its body still have their
    // records, since the collision exits below read the velocities of both sides.
    for (const ColliderPair& p : triggerPairs.Remove(id))
        pending.push_back({ContactKind::TriggerExit, p.a, p.b, {}, {}});
    for (const ColliderPair& p : collisionPairs.Remove(id)) {
        const Vector3 rel = PreStepVelocity(Collider(p.a)) - PreStepVelocity(Collider(p.b));
        pending.push_back({ContactKind::CollisionExit, p.a, p.b, rel, {}});
    }
}

void PhysicsWorld::Impl::ReaddEverything() {
    // Existing broad-phase pairs are not filtered again; taking the objects out and back in is
    // the simple way to apply a changed layer matrix.
    for (auto& [id, b] : bodies) {
        // With the body already out, the AddBodyToWorld at the end of the rebuild really adds it,
        // and the rebuild also works out its layer mask from the new matrix.
        RemoveBodyFromWorld(*b);
        RebuildBody(*b);
    }
    for (auto& [id, c] : colliders)
        if (c->objectInWorld)
            SyncColliderObject(*c);
}

// ---- world settings -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_impl->gravity = gravity;
    // Bullet's own world gravity stays zero, so a new value has to be handed to every body.
    for (auto& [id, b] : m_impl->bodies)
        m_impl->ApplyGravity(*b);
}

Vector3 PhysicsWorld::Gravity() const {
    return m_impl->gravity;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    assert(ValidLayer(a) && ValidLayer(b) && "layers are 0..31");
    // Worth the check, because a change rebuilds every body in the world.
    if (LayersCollide(a, b) == collide)
        return;
    if (collide) {
        // Both halves are written to keep the matrix symmetric, which the pair filter depends on.
        // For a == b both lines set the same bit.
        m_impl->layerMatrix[a] |= 1u << b;
        m_impl->layerMatrix[b] |= 1u << a;
    } else {
        m_impl->layerMatrix[a] &= ~(1u << b);
        m_impl->layerMatrix[b] &= ~(1u << a);
    }
    m_impl->ReaddEverything();
}

void PhysicsWorld::SetStaticPushesLevel(int staticLayer, int bodyLayer, bool level) {
    assert(ValidLayer(staticLayer) && ValidLayer(bodyLayer) && "layers are 0..31");
    // Unlike the layer matrix this has a direction: the first index is the static side and the
    // bits are the body layers.
    uint32_t& pushes = m_impl->levelPushes[staticLayer];
    if (level)
        pushes |= 1u << bodyLayer;
    else
        pushes &= ~(1u << bodyLayer);
    // A summary that keeps a static layer's bit exactly while some body layer is set for it, so
    // the dispatcher can skip the whole pass with one test. Switching on static layer 4 for body
    // layer 7 sets bit 7 in levelPushes[4] and bit 4 here.
    if (pushes != 0)
        m_impl->levelPushLayers |= 1u << staticLayer;
    else
        m_impl->levelPushLayers &= ~(1u << staticLayer);
}

bool PhysicsWorld::StaticPushesLevel(int staticLayer, int bodyLayer) const {
    assert(ValidLayer(staticLayer) && ValidLayer(bodyLayer) && "layers are 0..31");
    return ((m_impl->levelPushes[staticLayer] >> bodyLayer) & 1u) != 0;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    assert(ValidLayer(a) && ValidLayer(b) && "layers are 0..31");
    return ((m_impl->layerMatrix[a] >> b) & 1u) != 0;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    assert(ValidLayer(layer) && "layers are 0..31");
    return m_impl->layerMatrix[layer];
}

// ---- bodies -------------------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodySettings& settings, const Pose& origin) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    // Bodies, colliders and joints draw from the same counter, so an id is unique across all three
    // kinds.
    b.id = m_impl->nextId++;
    b.settings = settings;
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    // Mass, inertia and shape are placeholders that RebuildBody replaces before the function
    // returns.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(settings.mass, 1e-6f), nullptr,
                                                  &m_impl->emptyShape, btVector3(1, 1, 1));
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(RECORD_BODY);
    // Gravity is set per body; gyroscopic torque is left out, as the racers' rotations are locked
    // or written by code and spinners turn about a principal axis.
    b.rb->setFlags(BT_DISABLE_WORLD_GRAVITY);
    // Placed before the rebuild, which reads the body's origin back from this transform.
    b.rb->setWorldTransform(ToBt(origin));
    b.rb->setInterpolationWorldTransform(ToBt(origin));
    m_impl->bodies.emplace(b.id, std::move(record));
    m_impl->bodyOrderStale = true;
    Impl::Index(m_impl->bodyById, b.id, &b);
    m_impl->RebuildBody(b);
    return b.id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRecord& b = m_impl->Body(id);
    // Joints go first, as their constraints refer to this rigid body. Erasing hands back the next
    // position, which keeps the walk valid.
    for (auto it = m_impl->joints.begin(); it != m_impl->joints.end();) {
        if (it->second->body == id || it->second->connected == id) {
            if (it->second->inWorld)
                m_impl->world->removeConstraint(it->second->constraint.get());
            it = m_impl->joints.erase(it);
        } else {
            ++it;
        }
    }
    // The colliders stay behind as static colliders where they are.
    const btTransform origin = b.OriginTransform();
    m_impl->RemoveBodyFromWorld(b);
    // A copy, because the list belongs to the record that is erased before the last loop needs it.
    const std::vector<ColliderId> attached = b.colliders;
    for (ColliderId cid : attached) {
        ColliderRecord& c = m_impl->Collider(cid);
        // With body 0 the pose is read as a world pose, so it is converted first: an origin at x =
        // 5 and a pose at x = 2 become 7.
        c.pose = FromBt(origin * ToBt(c.pose));
        c.body = 0;
        c.childIndex = -1;
    }
    m_impl->bodies.erase(id);
    m_impl->bodyOrderStale = true;
    m_impl->bodyById[id] = nullptr;
    // Comes last because only now do the solid colliders count as static and get objects of their
    // own, with the old compound already gone.
    for (ColliderId cid : attached)
        m_impl->SyncColliderObject(m_impl->Collider(cid));
}

bool PhysicsWorld::BodyExists(BodyId id) const {
    return m_impl->FindBody(id) != nullptr;
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRecord& b = m_impl->Body(id);
    if (b.enabled == enabled)
        return;
    // Set before the loop, since SyncColliderObject asks Live, which reads this flag.
    b.enabled = enabled;
    for (ColliderId cid : b.colliders) {
        if (!enabled)
            m_impl->EndContacts(cid);
        m_impl->SyncColliderObject(m_impl->Collider(cid));
    }
    m_impl->RebuildBody(b);
    for (auto& [jid, j] : m_impl->joints)
        if (j->body == id || j->connected == id)
            m_impl->SyncJoint(*j);
}

void PhysicsWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
    BodyRecord& b = m_impl->Body(id);
    // These settings enter the mass, the flags or the rotation locks that RebuildBody hands to
    // Bullet. Drag is just stored, and gravity alone needs no more than ApplyGravity.
    const bool structural = b.settings.mass != settings.mass ||
                            b.settings.kinematic != settings.kinematic ||
                            b.settings.lockRotationX != settings.lockRotationX ||
                            b.settings.lockRotationY != settings.lockRotationY ||
                            b.settings.lockRotationZ != settings.lockRotationZ;
    const bool switched = settings.kinematic != b.settings.kinematic;
    b.settings = settings;
    if (switched) {
        // Either way the body starts from rest where it is, with no kinematic travel pending.
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (structural)
        m_impl->RebuildBody(b);
    else
        m_impl->ApplyGravity(b);
}

const BodySettings& PhysicsWorld::GetBodySettings(BodyId id) const {
    return m_impl->Body(id).settings;
}

void PhysicsWorld::SetCenterOfMass(BodyId id, std::optional<Vector3> local) {
    BodyRecord& b = m_impl->Body(id);
    // An empty value returns the body to the centroid of its colliders, while a value of (0, 0, 0)
    // fixes the centre at the origin.
    b.comOverride = local;
    m_impl->RebuildBody(b);
}

Vector3 PhysicsWorld::CenterOfMass(BodyId id) const {
    return FromBt(m_impl->Body(id).frame.getOrigin());
}

Vector3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    return FromBt(m_impl->Body(id).rb->getWorldTransform().getOrigin());
}

Vector3 PhysicsWorld::InertiaTensor(BodyId id) const {
    // The principal moments, along the axes of b.frame, which need not be the axes of the body's
    // transform.
    return m_impl->Body(id).inertia;
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& origin) {
    BodyRecord& b = m_impl->Body(id);
    // Callers place the origin, whereas Bullet needs the centre-of-mass frame.
    const btTransform t = ToBt(origin) * b.frame;
    b.rb->setWorldTransform(t);
    // A kinematic body keeps its last step's placement as the start of its travel, so that the
    // step sees the motion and pushes; a dynamic one is teleported.
    if (b.Dynamic())
        b.rb->setInterpolationWorldTransform(t);
    // Its broad-phase entry follows before the next query, or in the step (see BoundsForStep).
    m_impl->BoundsChanged(b, false);
    m_impl->SyncBodyTriggers(b);
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    return FromBt(m_impl->Body(id).OriginTransform());
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
    return FromBt(m_impl->Body(id).rb->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, const Vector3& velocity) {
    BodyRecord& b = m_impl->Body(id);
    // A kinematic body moves by following its transform, so a velocity given to it is ignored.
    if (b.Dynamic())
        b.rb->setLinearVelocity(ToBt(velocity));
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    return FromBt(m_impl->Body(id).rb->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& velocity) {
    BodyRecord& b = m_impl->Body(id);
    // Bullet's setter takes the value as it is, so locked axes are cleared here: with x and z
    // locked, (1, 2, 3) becomes (0, 2, 0).
    if (b.Dynamic())
        b.rb->setAngularVelocity(ToBt(velocity) * b.rb->getAngularFactor());
}

Vector3 PhysicsWorld::PointVelocity(BodyId id, const Vector3& worldPoint) const {
    const btRigidBody& rb = *m_impl->Body(id).rb;
    // Bullet expects the point as an offset from the centre of mass in world axes, not as a world
    // position.
    return FromBt(
        rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getWorldTransform().getOrigin()));
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    BodyRecord& b = m_impl->Body(id);
    if (!b.Dynamic() || !b.enabled)
        return;
    btRigidBody& rb = *b.rb;
    const btVector3 f = ToBt(force);
    // Bullet divides forces and impulses by the mass, so Acceleration multiplies by it beforehand:
    // 3 on a mass of 2 is applied as 6 and gives 3 again. The two force modes add up until the
    // step, while the other two change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(f * b.settings.mass);
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + f);
            break;
    }
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    BodyRecord& b = m_impl->Body(id);
    if (!b.Dynamic() || !b.enabled)
        return;
    btRigidBody& rb = *b.rb;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // The stored moments lie along the principal axes, so they are turned into a world
            // tensor first. Multiplying by it cancels Bullet's division by the inertia, and the
            // body gets t as its angular acceleration.
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            rb.applyTorque(r * Diagonal(ToBt(b.inertia)) * r.transpose() * t);
            break;
        }
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // The torque calls apply the rotation locks themselves; a velocity set directly does
            // not, so the factor is applied by hand.
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& worldPoint,
                                      ForceMode mode) {
    BodyRecord& b = m_impl->Body(id);
    if (!b.Dynamic() || !b.enabled)
        return;
    btRigidBody& rb = *b.rb;
    // The lever arm starts at the centre of mass, so a force applied exactly there does not turn
    // the body.
    const btVector3 rel = ToBt(worldPoint) - rb.getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            rb.applyForce(f * b.settings.mass, rel);
            break;
        case ForceMode::Impulse:
            rb.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // The mass makes the centre's velocity change by exactly f: 3 on a mass of 2 is an
            // impulse of 6. The spin it causes still depends on the body's inertia.
            rb.applyImpulse(f * b.settings.mass, rel);
            break;
    }
}

// ---- colliders ----------------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ShapeDesc& shape, int layer, bool trigger,
                                        BodyId body, const Pose& pose) {
    assert(ValidLayer(layer) && "layers are 0..31");
    auto record = std::make_unique<ColliderRecord>();
    ColliderRecord& c = *record;
    c.world = m_impl.get();
    c.id = m_impl->nextId++;
    c.desc = shape;
    c.built = BuildShape(shape);
    // ChildShapesMayTouch finds the collider's layer through this pointer. Without a valid shape
    // the record still exists, but Live stays false.
    if (c.built.Valid())
        c.built.shape->setUserPointer(&c);
    c.layer = layer;
    c.trigger = trigger;
    c.body = body;
    c.pose = pose;
    m_impl->colliders.emplace(c.id, std::move(record));
    Impl::Index(m_impl->colliderById, c.id, &c);
    if (body != 0) {
        BodyRecord& b = m_impl->Body(body);
        // The list is kept sorted by id, so the order of the compound's children does not depend
        // on the order in which colliders were attached.
        b.colliders.insert(std::upper_bound(b.colliders.begin(), b.colliders.end(), c.id), c.id);
    }
    m_impl->SyncColliderObject(c);
    // A trigger adds neither shape nor mass to the body, so it needs no rebuild.
    if (body != 0 && !trigger)
        m_impl->RebuildBody(m_impl->Body(body));
    return c.id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderRecord& c = m_impl->Collider(id);
    // Done first, while the record and the velocities of both sides can still be read.
    m_impl->EndContacts(id);
    m_impl->TakeColliderObjectOut(c);
    const BodyId body = c.body;
    const bool wasChild = c.IsChild();
    if (body != 0) {
        auto& list = m_impl->Body(body).colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
        c.enabled = false;  // out of the rebuild below
    }
    if (wasChild)
        m_impl->RebuildBody(m_impl->Body(body));
    // The record may go only after the rebuild: the body's child list still names this id until
    // then, and the compound still points at its shape.
    m_impl->colliders.erase(id);
    m_impl->colliderById[id] = nullptr;
}

bool PhysicsWorld::ColliderExists(ColliderId id) const {
    return m_impl->FindCollider(id) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord& c = m_impl->Collider(id);
    if (c.enabled == enabled)
        return;
    // Contacts end only on switching off; on switching on, new ones are found by a later step.
    if (!enabled)
        m_impl->EndContacts(id);
    c.enabled = enabled;
    m_impl->SyncColliderObject(c);
    if (c.body != 0 && !c.trigger)
        m_impl->RebuildBody(m_impl->Body(c.body));
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ShapeDesc& shape) {
    ColliderRecord& c = m_impl->Collider(id);
    if (c.desc == shape)
        return;
    // The old description with the new centre: if that equals the new one, nothing but the centre
    // has changed.
    ShapeDesc sameButCentre = c.desc;
    sameButCentre.center = shape.center;
    c.desc = shape;
    // The centre is given in unscaled local units, so (0, 1, 0) under a scale of 2 moves the shape
    // by 2.
    if (sameButCentre == shape && c.built.Valid()) {
        // Only the centre moved (a fan lifting its wind box): keep the built shape.
        c.built.offset.setOrigin(ToBt(shape.center * shape.scale));
        if (c.IsChild()) {
            BodyRecord& b = m_impl->Body(c.body);
            b.compound->updateChildTransform(c.childIndex,
                                             b.frameInverse * ToBt(c.pose) * c.built.offset);
            if (b.inWorld)
                m_impl->world->updateSingleAabb(b.rb.get());
        } else {
            m_impl->PlaceColliderObject(c);
        }
        return;
    }
    // The compound and the pair cache still point at the old shape: keep it alive until the
    // collider object and the body have been rebuilt around the new one.
    BuiltShape old = std::move(c.built);
    c.built = BuildShape(shape);
    if (c.built.Valid())
        c.built.shape->setUserPointer(&c);
    // Gives a static collider or trigger the new shape; a solid child gets it from the rebuild
    // below.
    m_impl->SyncColliderObject(c);
    if (c.body != 0 && !c.trigger)
        m_impl->RebuildBody(m_impl->Body(c.body));
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    assert(ValidLayer(layer) && "layers are 0..31");
    ColliderRecord& c = m_impl->Collider(id);
    if (c.layer == layer)
        return;
    c.layer = layer;
    // A child's layer is part of its body's combined bits and mask, so the body is rebuilt. A
    // collider outside the world just keeps the new number until it is put in.
    if (c.IsChild())
        m_impl->RebuildBody(m_impl->Body(c.body));
    else if (c.objectInWorld)
        m_impl->SyncColliderObject(c);
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool trigger) {
    ColliderRecord& c = m_impl->Collider(id);
    if (c.trigger == trigger)
        return;
    // The pairs are ended before the flag flips, so they close with the kind of exit that matches
    // how they began.
    m_impl->EndContacts(id);
    c.trigger = trigger;
    m_impl->SyncColliderObject(c);
    // Needed in both directions: a solid collider leaves the compound and a former trigger joins
    // it.
    if (c.body != 0)
        m_impl->RebuildBody(m_impl->Body(c.body));
}

void PhysicsWorld::AttachCollider(ColliderId id, BodyId body, const Pose& pose) {
    ColliderRecord& c = m_impl->Collider(id);
    const BodyId old = c.body;
    if (old != 0) {
        auto& list = m_impl->Body(old).colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    c.body = body;
    c.pose = pose;
    // The index belonged to the old compound. Clearing it makes ShapeWorld use the new body and
    // pose instead.
    c.childIndex = -1;
    if (body != 0) {
        auto& list = m_impl->Body(body).colliders;
        list.insert(std::upper_bound(list.begin(), list.end(), id), id);
    }
    // The old body has to be rebuilt before the new one: its child list still names this collider,
    // and resetting it later would wipe out the index the new body has assigned.
    if (old != 0)
        m_impl->RebuildBody(m_impl->Body(old));
    m_impl->SyncColliderObject(c);
    if (body != 0)
        m_impl->RebuildBody(m_impl->Body(body));
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    ColliderRecord& c = m_impl->Collider(id);
    c.pose = pose;
    if (c.IsChild()) {
        // A child moving on its body (a foot on a leg) changes the shape, not the mass.
        // Several children of one body often move in one push (the segments of a leg): the
        // body's bounds are worked out once for all of them, before the next query or step.
        BodyRecord& b = m_impl->Body(c.body);
        // The last argument holds back the compound's own bounds; BoundsChanged notes that they
        // are due.
        b.compound->updateChildTransform(c.childIndex, b.frameInverse * ToBt(pose) * c.built.offset,
                                         false);
        m_impl->BoundsChanged(b, true);
    } else {
        m_impl->PlaceColliderObject(c);
    }
}

void PhysicsWorld::FlushPoses() {
    m_impl->FlushBounds();
}

void PhysicsWorld::Impl::BoundsChanged(BodyRecord& b, bool children) {
    // Once set, the mark stays until the bounds are settled, even if the body is then moved as a
    // whole.
    b.childBoundsStale = b.childBoundsStale || children;
    // The flag keeps each body in the list once: five segments moved in a row give one entry and
    // one recalculation.
    if (!b.boundsPending) {
        b.boundsPending = true;
        pendingBounds.push_back(b.id);
    }
}

void PhysicsWorld::Impl::FlushBounds() {
    if (!pendingBounds.empty())
        SettlePendingBounds(false);
}

void PhysicsWorld::Impl::BoundsForStep() {
    // The step refreshes the entries of active objects only; every body is kept active, but one
    // that is not still gets its entry here.
    SettlePendingBounds(true);
}

void PhysicsWorld::Impl::SettlePendingBounds(bool inactiveOnly) {
    for (BodyId id : pendingBounds) {
        // The list holds ids and not pointers because a body can be destroyed while its bounds are
        // pending; such an entry is skipped.
        BodyRecord* found = FindBody(id);
        if (!found)
            continue;
        BodyRecord& b = *found;
        b.boundsPending = false;
        // The compound's local box has to be right before the world box is derived from it. If
        // only the body as a whole moved, the local box still holds.
        if (b.childBoundsStale)
            b.compound->recalculateLocalAabb();
        b.childBoundsStale = false;
        if (b.inWorld && (!inactiveOnly || !b.rb->isActive()))
            world->updateSingleAabb(b.rb.get());
    }
    pendingBounds.clear();
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    return m_impl->Collider(id).body;
}

// ---- joints -------------------------------------------------------------------------------------

void PhysicsWorld::Impl::UpdateJointFrames(JointRecord& j) {
    // Anchors are stored relative to the origins, which a rebuild leaves alone, and converted here
    // to the centre-of-mass frames Bullet uses. With the centre of mass 1 above the origin, an
    // anchor at the origin becomes (0, -1, 0).
    const btTransform inA = Body(j.body).frame.inverse() * j.anchorInBody;
    const btTransform inB = j.connected != 0
                                ? Body(j.connected).frame.inverse() * j.anchorInConnected
                                : j.anchorInConnected;
    j.constraint->setFrames(inA, inB);
}

void PhysicsWorld::Impl::SyncJoint(JointRecord& j) {
    // A constraint may be in the world only while both of its bodies are; with no connected body,
    // the world's side is always there.
    const bool wanted = Body(j.body).inWorld && (j.connected == 0 || Body(j.connected).inWorld);
    if (wanted == j.inWorld)
        return;
    if (wanted)
        world->addConstraint(j.constraint.get(), true);  // jointed bodies do not collide
    else
        world->removeConstraint(j.constraint.get());
    j.inWorld = wanted;
}

JointId PhysicsWorld::CreateFixedJoint(BodyId body, BodyId connected, float breakForce,
                                       float breakTorque) {
    assert(body != connected && "a joint needs two different bodies");
    BodyRecord& a = m_impl->Body(body);
    auto record = std::make_unique<JointRecord>();
    JointRecord& j = *record;
    j.id = m_impl->nextId++;
    j.body = body;
    j.connected = connected;
    j.breakForce = breakForce;
    j.breakTorque = breakTorque;
    // The joint holds the bodies as they are placed now, anchored at the body's origin.
    const btTransform anchor = a.OriginTransform();
    // Identity means the body's own origin. The other side stores the same place as it sees it:
    // with this body at x = 5 and the connected one at x = 2, that is 3. With no connected body it
    // is the world placement itself.
    j.anchorInBody = btTransform::getIdentity();
    btRigidBody* other = m_impl->worldAnchor.get();
    if (connected != 0) {
        BodyRecord& b = m_impl->Body(connected);
        j.anchorInConnected = b.OriginTransform().inverse() * anchor;
        other = b.rb.get();
    } else {
        j.anchorInConnected = anchor;
    }
    // The frames are placeholders until UpdateJointFrames sets them, before the constraint can
    // enter the world.
    j.constraint = std::make_unique<btFixedConstraint>(*a.rb, *other, btTransform::getIdentity(),
                                                       btTransform::getIdentity());
    // Bullet reports the load on a constraint only through such an object. It keeps just the
    // pointer, so the record owns the memory.
    j.feedback = std::make_unique<btJointFeedback>();
    j.constraint->setJointFeedback(j.feedback.get());
    m_impl->UpdateJointFrames(j);
    m_impl->joints.emplace(j.id, std::move(record));
    m_impl->SyncJoint(j);
    return j.id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
    auto it = m_impl->joints.find(id);
    // An unknown id is ignored, since the joint may already have gone together with one of its
    // bodies.
    if (it == m_impl->joints.end())
        return;
    if (it->second->inWorld)
        m_impl->world->removeConstraint(it->second->constraint.get());
    m_impl->joints.erase(it);
}

bool PhysicsWorld::JointExists(JointId id) const {
    return m_impl->joints.count(id) != 0;
}

void PhysicsWorld::SetJointBreakLimits(JointId id, float breakForce, float breakTorque) {
    auto it = m_impl->joints.find(id);
    // Unlike DestroyJoint, this needs a joint that still exists.
    assert(it != m_impl->joints.end() && "unknown joint id");
    it->second->breakForce = breakForce;
    it->second->breakTorque = breakTorque;
}

}  // namespace engine::detail
