#pragma once
// Inside of PhysicsWorld: the records behind the ids and the Bullet objects they own. Only the
// PhysicsWorld sources include this header.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {

/// Tells the Bullet objects' user index what record the user pointer points to.
enum RecordKind : int { RECORD_NONE = 0, RECORD_BODY = 1, RECORD_COLLIDER = 2 };

struct BodyRecord;

/// A collider. Static colliders and triggers own a collision object; solid colliders of a body
/// are children of the body's compound shape.
struct ColliderRecord {
    PhysicsWorld::Impl* world = nullptr;
    ColliderId id = 0;
    ShapeDesc desc;
    BuiltShape built;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    BodyId body = 0;
    Pose pose;  ///< world frame when static, else relative to the body's origin
    std::unique_ptr<btCollisionObject> object;  ///< own object (static colliders and triggers)
    bool objectInWorld = false;
    btDbvtNode* leaf = nullptr;  ///< the object's leaf in the ray tree of its layer and kind
    int leafLayer = 0;           ///< which tree the leaf is in: layer,
    bool leafTrigger = false;    ///< and solid or trigger
    int childIndex = -1;         ///< index in the body's compound while it is a child there

    /// True when the collider takes part in the world (enabled, shaped, its body enabled).
    bool Live() const;
    /// True when it is a child shape of its body's compound.
    bool IsChild() const { return childIndex >= 0; }
};

/// A rigid body with its compound shape.
struct BodyRecord {
    BodyId id = 0;
    BodySettings settings;
    bool enabled = true;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    bool inWorld = false;
    std::vector<ColliderId> colliders;  ///< every attached collider, sorted
    std::vector<ColliderId> children;   ///< compound children in index order
    std::optional<Vector3> comOverride;
    btTransform frame = btTransform::getIdentity();  ///< origin -> Bullet body frame (centre of
                                                     ///< mass, principal axes)
    /// frame.inverse(), worked out when the frame changes (children move on it every step).
    btTransform frameInverse = btTransform::getIdentity().inverse();
    Vector3 inertia{0.0f};          ///< principal moments
    uint32_t layerBits = 0;         ///< layers of the solid children
    uint32_t layerMask = 0;         ///< layers the solid children touch
    Vector3 preStepVelocity{0.0f};  ///< linear velocity before the last step
    bool boundsPending = false;     ///< moved, or children moved, since the bounds were worked out
    bool childBoundsStale = false;  ///< children moved since the compound's own box was

    bool Dynamic() const { return !settings.kinematic; }
    /// The origin's world transform.
    btTransform OriginTransform() const { return rb->getWorldTransform() * frameInverse; }
};

/// A fixed joint. Anchors are kept relative to the bodies' origins so that a change of centre of
/// mass does not move them.
struct JointRecord {
    JointId id = 0;
    BodyId body = 0;
    BodyId connected = 0;
    float breakForce = 0.0f;
    float breakTorque = 0.0f;
    btTransform anchorInBody;       ///< joint frame relative to body's origin
    btTransform anchorInConnected;  ///< relative to connected's origin, or world when 0
    std::unique_ptr<btFixedConstraint> constraint;
    std::unique_ptr<btJointFeedback> feedback;
    bool inWorld = false;
};

/// One manifold point of a step, with the collider pair it belongs to.
struct ManifoldTouch {
    ColliderPair pair;
    ColliderId first = 0;  ///< the collider on the manifold's body 0
    const btManifoldPoint* point = nullptr;
    uint32_t order = 0;  ///< position in the manifold walk
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet's world. Order matters for destruction: the world goes before its parts.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    btEmptyShape emptyShape;
    std::unique_ptr<btRigidBody> worldAnchor;  ///< the fixed end of joints to the world

    // Colliders with their own object (static ones and triggers) are also kept in trees of their
    // own, one per layer and kind (solid, trigger): a ray cast walks only the layers it asks
    // for and never the bodies, and the static triggers near a body are found without walking
    // the course's solid parts.
    btDbvt rayTrees[2][LAYER_COUNT];
    uint32_t rayTreeLayers[2] = {0, 0};  ///< per kind, a bit for each tree that holds leaves
    btDbvt& RayTree(const ColliderRecord& c) { return rayTrees[c.leafTrigger][c.leafLayer]; }
    mutable btAlignedObjectArray<const btDbvtNode*> rayStack;
    uint32_t bodyLayersSeen = 0;  ///< every layer a body child has ever been on

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t layerMatrix[LAYER_COUNT];
    /// Per static layer, the body layers it pushes only level (bit per layer).
    uint32_t levelPushes[LAYER_COUNT] = {};
    uint32_t levelPushLayers = 0;  ///< the static layers with any level pushes

    // Records in id order, so that every pass over them is deterministic.
    std::map<BodyId, std::unique_ptr<BodyRecord>> bodies;
    std::map<ColliderId, std::unique_ptr<ColliderRecord>> colliders;
    std::map<JointId, std::unique_ptr<JointRecord>> joints;
    uint32_t nextId = 1;
    /// The same records by id, for lookups in constant time (null where an id is not of that
    /// kind or gone). Ids grow and are never reused, so these only ever grow.
    std::vector<BodyRecord*> bodyById;
    std::vector<ColliderRecord*> colliderById;
    template <class Record>
    static void Index(std::vector<Record*>& index, uint32_t id, Record* record) {
        if (index.size() <= id)
            index.resize(size_t(id) + 1, nullptr);
        index[id] = record;
    }
    /// The bodies in id order, for the walks every step makes over them; made again after a
    /// body comes or goes.
    const std::vector<BodyRecord*>& BodiesInOrder() {
        if (bodyOrderStale) {
            bodyOrder.clear();
            for (auto& [id, b] : bodies)
                bodyOrder.push_back(b.get());
            bodyOrderStale = false;
        }
        return bodyOrder;
    }
    std::vector<BodyRecord*> bodyOrder;
    bool bodyOrderStale = true;
    /// The body or collider record of an id, or null.
    BodyRecord* FindBody(BodyId id) const { return id < bodyById.size() ? bodyById[id] : nullptr; }
    ColliderRecord* FindCollider(ColliderId id) const {
        return id < colliderById.size() ? colliderById[id] : nullptr;
    }

    /// Bodies placed, or whose children moved, since their bounds were worked out (in order).
    std::vector<BodyId> pendingBounds;
    /// Marks a body's bounds out of date; `children` when its compound's own box is too.
    void BoundsChanged(BodyRecord& b, bool children);
    /// Works out the bounds of the bodies whose children moved.
    void FlushBounds();
    /// Before a step: the compounds' own boxes only. The step itself refreshes the broad-phase
    /// entry of every body in the world before it looks for pairs, so doing that here too would
    /// be work thrown away (placing a body is a broad-phase update and a tree walk).
    void BoundsForStep();
    /// Works out the pending bodies' boxes and broad-phase entries (only those of bodies the
    /// step will not refresh when `inactiveOnly`), and empties the list.
    void SettlePendingBounds(bool inactiveOnly);

    /// The triggers riding on bodies (own object in the world, on a body), in id order: they are
    /// moved and tested every step, and a course holds far more colliders than them. Worked out
    /// again after any collider's object goes into or out of the world.
    const std::vector<ColliderRecord*>& RidingTriggers();
    std::vector<ColliderRecord*> ridingTriggers;
    bool ridingTriggersStale = true;

    ContactTracker triggerPairs;
    ContactTracker collisionPairs;
    std::vector<ContactEvent> pending;  ///< exits of removed colliders, reported with the next step
    std::vector<ContactEvent> events;
    std::vector<JointId> broken;

    std::vector<ManifoldTouch> scratchTouches;  ///< reused by ReportCollisions
    bool debugDraw = false;
    mutable std::vector<DebugLine> debugRays;

    BodyRecord& Body(BodyId id);
    const BodyRecord& Body(BodyId id) const;
    ColliderRecord& Collider(ColliderId id);
    const ColliderRecord& Collider(ColliderId id) const;

    /// World transform of a collider's shape frame (its centre).
    btTransform ShapeWorld(const ColliderRecord& c) const;
    /// The Bullet object a collider's shape is carried by (its own, or its body's).
    const btCollisionObject* Carrier(const ColliderRecord& c) const;

    // Structure upkeep (PhysicsWorld.cpp).
    void RebuildBody(BodyRecord& b);
    void AddBodyToWorld(BodyRecord& b);
    void RemoveBodyFromWorld(BodyRecord& b);
    void SyncColliderObject(ColliderRecord& c);
    void PlaceColliderObject(ColliderRecord& c);
    void TakeColliderObjectOut(ColliderRecord& c);
    void SyncBodyTriggers(const BodyRecord& b);
    void UpdateJointFrames(JointRecord& j);
    void SyncJoint(JointRecord& j);
    void EndContacts(ColliderId id);
    void ApplyGravity(BodyRecord& b);
    void ReaddEverything();

    // Step (PhysicsWorldStep.cpp).
    void ApplyDrag(float dt);
    void CheckJoints(float dt);
    void ReportCollisions();
    /// Between the narrow phase and the solver: the contacts of the levelPushes pairs lose the
    /// vertical part of their push.
    void LevelStaticPushes();
    void ReportTriggers();
    bool ShapesOverlap(const ColliderRecord& x, const ColliderRecord& y) const;
    Vector3 PreStepVelocity(const ColliderRecord& c) const;
};

}  // namespace engine::detail
