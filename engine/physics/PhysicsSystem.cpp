#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/DebugLines.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Transform.h"

// Sections: state · shared functions · the step · bodies · colliders · joints · contact delivery.

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsSystem, 100);

using detail::BodyId;
using detail::ColliderId;
using detail::JointId;
using detail::Pose;

// ---- state ------------------------------------------------------------------------------------

namespace {

struct BodyEntry {
    Ref<Rigidbody> ref;
    uint64_t stamp = 0;  ///< transform stamp when the world last agreed with it
    detail::BodySettings settings;
    std::optional<Vector3> com;
    std::vector<ColliderId> colliders;  ///< colliders attached to this body
};

struct ColliderEntry {
    Ref<Collider> ref;
    Ref<Rigidbody> owner;
    BodyId ownerBody = 0;
    uint64_t stamp = 0;
    detail::ShapeDesc shape;
    int layer = 0;
    bool trigger = false;
    Pose pose;  ///< as pushed: world when static, else relative to the owner's origin
    /// The hierarchy and body generations when the owner was last looked for.
    uint64_t hierarchyGeneration = 0;
    uint64_t bodyGeneration = 0;
};

struct JointEntry {
    Ref<FixedJoint> ref;
    JointId joint = 0;  ///< 0 until the joint is in the world
    BodyId body = 0;
    Ref<Rigidbody> connected;
    BodyId connectedBody = 0;
    float breakForce = 0.0f;
    float breakTorque = 0.0f;
    bool warned = false;
};

// The entries of an id-ordered map in a vector, in the same order, made again after the map
// gains or loses an entry (map nodes stay where they are until erased): the push walks every
// collider and body each step, and a vector is cheaper to walk than a tree.
template <class Entry>
struct EntryList {
    std::vector<std::pair<uint32_t, Entry*>> items;
    bool stale = true;
    template <class Map>
    const std::vector<std::pair<uint32_t, Entry*>>& Of(Map& map) {
        if (stale || items.size() != map.size()) {
            items.clear();
            items.reserve(map.size());
            for (auto& [id, e] : map)
                items.emplace_back(id, &e);
            stale = false;
        }
        return items;
    }
};

// One side of a contact as it is delivered.
struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> owner;
};

}  // namespace

struct PhysicsSystem::State {
    std::unique_ptr<detail::PhysicsWorld> world = std::make_unique<detail::PhysicsWorld>();
    std::map<BodyId, BodyEntry> bodies;
    std::map<ColliderId, ColliderEntry> colliders;
    std::map<uint32_t, JointEntry> joints;
    EntryList<BodyEntry> bodyList;          ///< bodies, walked in id order
    EntryList<ColliderEntry> colliderList;  ///< colliders, walked in id order
    uint32_t nextJoint = 1;
    std::vector<PhysicsDebugLine> debugLines;
    /// WriteBack's order of the bodies (depth, id), kept to spare an allocation every step.
    struct WriteItem {
        int depth;
        BodyId id;
        BodyEntry* entry;
        bool operator<(const WriteItem& o) const {
            return depth < o.depth || (depth == o.depth && id < o.id);
        }
    };
    std::vector<WriteItem> writeOrder;
    /// Goes up whenever a body comes, goes or is switched: colliders look for their owner again.
    uint64_t bodyGeneration = 1;

    // shared functions
    static Rigidbody* FindOwner(const Collider& c);
    static detail::BodySettings SettingsOf(const Rigidbody& rb);
    static std::optional<Vector3> CenterOf(const Rigidbody& rb);
    static detail::ShapeDesc Describe(const Collider& c, const Vector3& scale);
    static Pose PoseFor(const Collider& c, const Rigidbody* owner);
    /// PoseFor, with the owner's inverse world pose kept while the owner stays the same (a
    /// push walks the colliders of one body one after another, and nothing moves during it).
    Pose PushedPoseFor(const Collider& c, const Rigidbody* owner);
    const Rigidbody* pushOwner = nullptr;
    Pose pushOwnerInverse;
    bool pushing = false;

    BodyId EnsureBody(Rigidbody& rb);
    void SyncBody(BodyId id, BodyEntry& e, Rigidbody& rb);
    void SyncCollider(ColliderId id, ColliderEntry& e, Collider& c);
    void SyncOwner(ColliderId id, ColliderEntry& e, Collider& c);
    void Rehome(Rigidbody& rb);
    void SyncJoint(JointEntry& e, FixedJoint& j);
    void DropBody(Rigidbody& rb, bool rehome);
    void DropCollider(Collider& c, bool deliver);
    /// Hands moved transforms and changed settings to the world; `stepFollows` when the step is
    /// next, which brings the bounds up to date itself.
    void PushAll(bool stepFollows);
    void WriteBack();
    void BreakJoints();
    void Deliver(const detail::ContactEvent& event, const Side* dying = nullptr);
    /// Delivers now the exits of a collider just switched off or taken out, to both sides.
    void DeliverEndedContacts(ColliderId id, const Side* dying);
    Side SideOf(ColliderId id, const Side* dying) const;
};

// ---- shared functions --------------------------------------------------------------------------

namespace {

Pose WorldPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

bool Near(const Pose& a, const Pose& b) {
    const float tolerance = 1e-6f * (1.0f + glm::length(a.position));
    return glm::length(a.position - b.position) <= tolerance &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - 1e-9f;
}

bool UsableMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f;
}

}  // namespace

Rigidbody* PhysicsSystem::State::FindOwner(const Collider& c) {
    for (Transform* t = c.GetTransform(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        if (!go->ActiveInHierarchy())
            continue;
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && !rb->m_dying)
            return rb;
    }
    return nullptr;
}

detail::BodySettings PhysicsSystem::State::SettingsOf(const Rigidbody& rb) {
    detail::BodySettings s;
    s.mass = UsableMass(rb.m_mass) ? rb.m_mass : 1.0f;
    s.drag = std::max(rb.m_drag, 0.0f);
    s.angularDrag = std::max(rb.m_angularDrag, 0.0f);
    s.useGravity = rb.m_useGravity;
    s.kinematic = rb.m_isKinematic;
    s.lockRotationX = rb.m_freezeRotationX;
    s.lockRotationY = rb.m_freezeRotationY;
    s.lockRotationZ = rb.m_freezeRotationZ;
    return s;
}

std::optional<Vector3> PhysicsSystem::State::CenterOf(const Rigidbody& rb) {
    if (rb.m_automaticCenterOfMass)
        return std::nullopt;
    return rb.m_centerOfMass;
}

detail::ShapeDesc PhysicsSystem::State::Describe(const Collider& c, const Vector3& scale) {
    detail::ShapeDesc d;
    c.DescribeShape(d);
    d.center = c.m_center;
    d.scale = scale;
    return d;
}

Pose PhysicsSystem::State::PoseFor(const Collider& c, const Rigidbody* owner) {
    const Pose world = WorldPose(*c.GetTransform());
    if (owner == nullptr)
        return world;
    return WorldPose(*owner->GetTransform()).Inverse() * world;
}

Pose PhysicsSystem::State::PushedPoseFor(const Collider& c, const Rigidbody* owner) {
    if (!pushing)
        return PoseFor(c, owner);
    const Pose world = WorldPose(*c.GetTransform());
    if (owner == nullptr)
        return world;
    if (owner != pushOwner) {
        pushOwnerInverse = WorldPose(*owner->GetTransform()).Inverse();
        pushOwner = owner;
    }
    return pushOwnerInverse * world;
}

// ---- the system and the step -------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : m(std::make_unique<State>()) {
    s_instance = this;
}

PhysicsSystem::~PhysicsSystem() {
    if (s_instance == this)
        s_instance = nullptr;
}

PhysicsSystem& PhysicsSystem::Get() {
    if (s_instance == nullptr)
        EngineSystems::All();  // creates the registered systems
    assert(s_instance && "the physics system is not registered");
    return *s_instance;
}

detail::PhysicsWorld& PhysicsSystem::World() {
    return *m->world;
}

void PhysicsSystem::FixedStep(float stepSeconds) {
    m->PushAll(true);
    m->world->Step(stepSeconds);
    m->WriteBack();
    m->BreakJoints();
    // Handlers may add, remove and move colliders; the reports of this step are a copy.
    const std::vector<detail::ContactEvent> events = m->world->Events();
    for (const detail::ContactEvent& e : events)
        m->Deliver(e);
}

void PhysicsSystem::AfterLateUpdate(float) {
    m->debugLines.clear();
    if (m->world->DebugDraw()) {
        m->world->CollectDebugLines(m->debugLines);
        m->world->ClearDebugRays();
    }
    if (m_debugSink)
        m_debugSink->Set(this, m->debugLines);
}

void PhysicsSystem::Reset() {
    // Anything still registered belongs to objects the reset is about to forget.
    for (auto& [id, e] : m->bodies)
        if (Rigidbody* rb = e.ref.Get())
            rb->m_physicsId = 0;
    for (auto& [id, e] : m->colliders)
        if (Collider* c = e.ref.Get())
            c->m_physicsId = 0;
    for (auto& [id, e] : m->joints)
        if (FixedJoint* j = e.ref.Get())
            j->m_physicsId = 0;
    const bool debug = m->world->DebugDraw();
    m = std::make_unique<State>();
    m->world->SetDebugDraw(debug);
}

void PhysicsSystem::SyncTransforms() {
    m->PushAll(false);
}

size_t PhysicsSystem::BodyCount() const {
    return m->bodies.size();
}

size_t PhysicsSystem::ColliderCount() const {
    return m->colliders.size();
}

const std::vector<PhysicsDebugLine>& PhysicsSystem::DebugLines() const {
    return m->debugLines;
}

void PhysicsSystem::State::PushAll(bool stepFollows) {
    // Neither walk adds or removes an entry of the map it walks (owners found on the way may add
    // bodies, after the bodies' walk).
    for (const auto& [id, e] : bodyList.Of(bodies))
        if (Rigidbody* rb = e->ref.Get())
            SyncBody(id, *e, *rb);
    pushing = true;
    pushOwner = nullptr;
    for (const auto& [id, e] : colliderList.Of(colliders)) {
        Collider* c = e->ref.Get();
        if (c && c->IsActiveAndEnabled())
            SyncCollider(id, *e, *c);
    }
    pushing = false;
    pushOwner = nullptr;
    if (!stepFollows)
        world->FlushPoses();
    for (auto& [id, e] : joints) {
        FixedJoint* j = e.ref.Get();
        if (j && j->IsActiveAndEnabled())
            SyncJoint(e, *j);
    }
}

void PhysicsSystem::State::WriteBack() {
    // Parents first: writing a parent moves its children, whose own poses are written after.
    std::vector<WriteItem>& order = writeOrder;
    order.clear();
    for (const auto& [id, entry] : bodyList.Of(bodies)) {
        BodyEntry& e = *entry;
        Rigidbody* rb = e.ref.Get();
        if (!rb || !rb->IsActiveAndEnabled() || e.settings.kinematic)
            continue;
        int depth = 0;
        for (Transform* t = rb->GetTransform()->Parent(); t; t = t->Parent())
            ++depth;
        order.push_back({depth, id, &e});
    }
    std::sort(order.begin(), order.end());
    for (const WriteItem& item : order) {
        const BodyId id = item.id;
        BodyEntry& e = *item.entry;
        Transform* t = e.ref->GetTransform();
        const Pose pose = world->BodyPose(id);
        t->SetPositionAndRotation(pose.position, pose.rotation);
        e.stamp = t->ChangeStamp();
        // The body's colliders moved with it; their place on the body is unchanged. They hang
        // below it with no other body between, and its stamp is now the newest there is, so it
        // is theirs too (bodies above were written before, as parents come first).
        for (ColliderId cid : e.colliders) {
            auto found = colliders.find(cid);
            if (found != colliders.end() && found->second.ref)
                found->second.stamp = e.stamp;
        }
    }
}

void PhysicsSystem::State::BreakJoints() {
    std::vector<Ref<FixedJoint>> broken;
    for (JointId jid : world->BrokenJoints())
        for (auto& [key, e] : joints)
            if (e.joint == jid) {
                e.joint = 0;
                broken.push_back(e.ref);
            }
    for (Ref<FixedJoint>& ref : broken) {
        FixedJoint* j = ref.Get();
        if (!j)
            continue;
        j->GetGameObject()->SendMessage("OnJointBreak", j->m_breakForce);
        if (FixedJoint* still = ref.Get())
            Lifetime::Get().DestroyNow(still);
    }
}

// ---- bodies -----------------------------------------------------------------------------------

BodyId PhysicsSystem::State::EnsureBody(Rigidbody& rb) {
    if (rb.m_physicsId != 0)
        return rb.m_physicsId;
    if (!UsableMass(rb.m_mass))
        Log::Warning(
            "Rigidbody m_mass must be above zero (got " + std::to_string(rb.m_mass) + "); using 1",
            rb.GetGameObject()->Name());
    BodyEntry e;
    e.ref = &rb;
    e.settings = SettingsOf(rb);
    e.com = CenterOf(rb);
    e.stamp = rb.GetTransform()->ChangeStamp();
    const BodyId id = world->CreateBody(e.settings, WorldPose(*rb.GetTransform()));
    if (e.com)
        world->SetCenterOfMass(id, e.com);
    if (!(rb.Enabled() && rb.GetGameObject()->ActiveInHierarchy()))
        world->SetBodyEnabled(id, false);
    rb.m_physicsId = id;
    bodies.emplace(id, std::move(e));
    bodyList.stale = true;
    return id;
}

void PhysicsSystem::State::SyncBody(BodyId id, BodyEntry& e, Rigidbody& rb) {
    const detail::BodySettings settings = SettingsOf(rb);
    if (settings != e.settings) {
        world->SetBodySettings(id, settings);
        e.settings = settings;
    }
    const std::optional<Vector3> com = CenterOf(rb);
    if (com != e.com) {
        world->SetCenterOfMass(id, com);
        e.com = com;
    }
    if (!rb.IsActiveAndEnabled())
        return;
    Transform* t = rb.GetTransform();
    if (const uint64_t stamp = t->ChangeStamp(); stamp != e.stamp) {
        world->SetBodyPose(id, WorldPose(*t));
        e.stamp = stamp;
    }
}

void PhysicsSystem::State::Rehome(Rigidbody& rb) {
    for (Collider* c : rb.GetGameObject()->GetComponentsInChildren<Collider>(true)) {
        if (c->m_physicsId == 0)
            continue;
        auto it = colliders.find(c->m_physicsId);
        if (it != colliders.end())
            SyncOwner(it->first, it->second, *c);
    }
}

void PhysicsSystem::State::DropBody(Rigidbody& rb, bool rehome) {
    const BodyId id = rb.m_physicsId;
    if (id == 0)
        return;
    rb.m_physicsId = 0;
    auto it = bodies.find(id);
    const std::vector<ColliderId> owned =
        it != bodies.end() ? it->second.colliders : std::vector<ColliderId>{};
    if (it != bodies.end())
        bodies.erase(it);
    bodyList.stale = true;
    world->DestroyBody(id);  // its colliders stay behind, static, where they are
    for (auto& [key, j] : joints)
        if (j.body == id || j.connectedBody == id)
            j.joint = 0;
    for (ColliderId cid : owned) {
        auto ce = colliders.find(cid);
        if (ce == colliders.end())
            continue;
        ce->second.owner.Reset();
        ce->second.ownerBody = 0;
        Collider* c = ce->second.ref.Get();
        if (!c)
            continue;
        ce->second.pose = WorldPose(*c->GetTransform());
        if (rehome)
            SyncOwner(cid, ce->second, *c);
    }
}

void PhysicsSystem::OnBodyEnabled(Rigidbody& rb) {
    ++m->bodyGeneration;
    const BodyId id = m->EnsureBody(rb);
    m->world->SetBodyEnabled(id, true);
    m->SyncBody(id, m->bodies[id], rb);
    m->Rehome(rb);
}

void PhysicsSystem::OnBodyDisabled(Rigidbody& rb) {
    ++m->bodyGeneration;
    if (rb.m_physicsId == 0)
        return;
    m->world->SetBodyEnabled(rb.m_physicsId, false);
    // Its colliders' contacts end now; both sides hear of it, the switched-off one included.
    const std::vector<ColliderId> riders = m->bodies[rb.m_physicsId].colliders;
    for (ColliderId cid : riders)
        m->DeliverEndedContacts(cid, nullptr);
}

void PhysicsSystem::OnBodyDestroyed(Rigidbody& rb) {
    ++m->bodyGeneration;
    rb.m_dying = true;
    m->DropBody(rb, true);
}

void PhysicsSystem::RefreshBody(Rigidbody& rb) {
    if (rb.m_physicsId != 0)
        m->SyncBody(rb.m_physicsId, m->bodies[rb.m_physicsId], rb);
}

void PhysicsSystem::ForgetBody(Rigidbody& rb) {
    ++m->bodyGeneration;
    m->DropBody(rb, false);
}

// ---- colliders --------------------------------------------------------------------------------

void PhysicsSystem::State::SyncOwner(ColliderId id, ColliderEntry& e, Collider& c) {
    e.hierarchyGeneration = Transform::HierarchyGeneration();
    e.bodyGeneration = bodyGeneration;
    Rigidbody* owner = FindOwner(c);
    const BodyId body = owner ? EnsureBody(*owner) : 0;
    if (owner == e.owner.Get() && body == e.ownerBody)
        return;
    if (e.ownerBody != 0) {
        auto& list = bodies[e.ownerBody].colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    e.owner = owner;
    e.ownerBody = body;
    e.pose = PoseFor(c, owner);
    e.stamp = c.GetTransform()->ChangeStamp();
    world->AttachCollider(id, body, e.pose);
    if (body != 0)
        bodies[body].colliders.push_back(id);
}

void PhysicsSystem::State::SyncCollider(ColliderId id, ColliderEntry& e, Collider& c) {
    Transform* t = c.GetTransform();
    const uint64_t stamp = t->ChangeStamp();
    const bool moved = stamp != e.stamp;
    // A move may also be a new parent, or a body may have come or gone above: look for the
    // owning body again then (a walk up the hierarchy; feet move every step, parents rarely).
    const bool rehung = e.hierarchyGeneration != Transform::HierarchyGeneration() ||
                        e.bodyGeneration != bodyGeneration;
    if ((moved && rehung) || (e.ownerBody != 0 && !e.owner))
        SyncOwner(id, e, c);
    const detail::ShapeDesc shape = Describe(c, moved ? t->LossyScale() : e.shape.scale);
    if (!(shape == e.shape)) {
        world->SetColliderShape(id, shape);
        e.shape = shape;
    }
    const int layer = c.GetGameObject()->Layer();
    if (layer != e.layer) {
        world->SetColliderLayer(id, layer);
        e.layer = layer;
    }
    if (c.m_isTrigger != e.trigger) {
        world->SetColliderTrigger(id, c.m_isTrigger);
        e.trigger = c.m_isTrigger;
    }
    if (moved) {
        const Pose pose = PushedPoseFor(c, e.owner.Get());
        if (!Near(pose, e.pose)) {
            world->SetColliderPose(id, pose);
            e.pose = pose;
        }
        e.stamp = stamp;
    }
}

void PhysicsSystem::State::DropCollider(Collider& c, bool deliver) {
    const ColliderId id = c.m_physicsId;
    if (id == 0)
        return;
    c.m_physicsId = 0;
    auto it = colliders.find(id);
    Side dying{Ref<Collider>(&c), it != colliders.end() ? it->second.owner : Ref<Rigidbody>()};
    if (it != colliders.end()) {
        if (it->second.ownerBody != 0) {
            auto& list = bodies[it->second.ownerBody].colliders;
            list.erase(std::remove(list.begin(), list.end(), id), list.end());
        }
        colliders.erase(it);
        colliderList.stale = true;
    }
    world->DestroyCollider(id);
    // Its contacts end now, while the collider can still be named to the other side.
    if (deliver)
        DeliverEndedContacts(id, &dying);
    else
        world->TakePendingExits(id);
}

void PhysicsSystem::State::DeliverEndedContacts(ColliderId id, const Side* dying) {
    const std::vector<detail::ContactEvent> exits = world->TakePendingExits(id);
    for (const detail::ContactEvent& e : exits) {
        detail::ContactEvent copy = e;
        copy.switchedOff = true;
        if (dying) {
            if (copy.a == id)
                copy.a = 0;
            if (copy.b == id)
                copy.b = 0;
        }
        Deliver(copy, dying);
    }
}

void PhysicsSystem::OnColliderEnabled(Collider& c) {
    if (c.m_physicsId != 0) {
        auto it = m->colliders.find(c.m_physicsId);
        if (it != m->colliders.end())
            m->SyncCollider(it->first, it->second, c);
        m->world->SetColliderEnabled(c.m_physicsId, true);
        return;
    }
    ColliderEntry e;
    e.ref = &c;
    Rigidbody* owner = State::FindOwner(c);
    e.owner = owner;
    e.ownerBody = owner ? m->EnsureBody(*owner) : 0;
    e.shape = State::Describe(c, c.GetTransform()->LossyScale());
    e.layer = c.GetGameObject()->Layer();
    e.trigger = c.m_isTrigger;
    e.pose = State::PoseFor(c, owner);
    e.stamp = c.GetTransform()->ChangeStamp();
    const ColliderId id =
        m->world->CreateCollider(e.shape, e.layer, e.trigger, e.ownerBody, e.pose);
    Vector3 lo, hi;
    if (!m->world->ColliderBounds(id, lo, hi))
        Log::Error("collider has no usable shape (a mesh without triangles?); it is left out",
                   c.GetGameObject()->Name());
    if (e.ownerBody != 0)
        m->bodies[e.ownerBody].colliders.push_back(id);
    c.m_physicsId = id;
    m->colliders.emplace(id, std::move(e));
    m->colliderList.stale = true;
}

void PhysicsSystem::OnColliderDisabled(Collider& c) {
    if (c.m_physicsId == 0)
        return;
    m->world->SetColliderEnabled(c.m_physicsId, false);
    // A collider switched off (or on an object switched off) ends its contacts at once, and both
    // sides hear the exit: a racer that explodes inside a zone must not stay "inside" for good.
    m->DeliverEndedContacts(c.m_physicsId, nullptr);
}

void PhysicsSystem::OnColliderDestroyed(Collider& c) {
    m->DropCollider(c, true);
}

void PhysicsSystem::RefreshCollider(Collider& c) {
    if (c.m_physicsId == 0 || !c.IsActiveAndEnabled())
        return;
    auto it = m->colliders.find(c.m_physicsId);
    if (it != m->colliders.end())
        m->SyncCollider(it->first, it->second, c);
}

void PhysicsSystem::ForgetCollider(Collider& c) {
    m->DropCollider(c, false);
}

Collider* PhysicsSystem::FindCollider(uint32_t id) const {
    auto it = m->colliders.find(id);
    return it != m->colliders.end() ? it->second.ref.Get() : nullptr;
}

Rigidbody* PhysicsSystem::OwnerOf(const Collider& c) const {
    auto it = m->colliders.find(c.m_physicsId);
    return it != m->colliders.end() ? it->second.owner.Get() : nullptr;
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsSystem::State::SyncJoint(JointEntry& e, FixedJoint& j) {
    Rigidbody* own = j.GetGameObject()->GetComponent<Rigidbody>();
    const BodyId ownId = own && own->IsActiveAndEnabled() ? own->m_physicsId : 0;
    Rigidbody* connected = j.m_connectedBody.Get();
    const BodyId connectedId =
        connected && connected->IsActiveAndEnabled() ? connected->m_physicsId : 0;
    if (e.joint != 0 && (!world->JointExists(e.joint) || e.body != ownId ||
                         e.connected.Get() != connected || e.connectedBody != connectedId)) {
        world->DestroyJoint(e.joint);
        e.joint = 0;
    }
    if (e.joint == 0) {
        if (ownId == 0) {
            if (!own && !e.warned)
                Log::Warning("FixedJoint needs a Rigidbody on its object",
                             j.GetGameObject()->Name());
            e.warned = true;
            return;
        }
        if (connected && connectedId == 0)
            return;  // the connected body is switched off: wait
        if (connectedId == ownId) {
            if (!e.warned)
                Log::Error("FixedJoint is connected to its own body", j.GetGameObject()->Name());
            e.warned = true;
            return;
        }
        // The joint holds the bodies as they are placed now.
        e.joint = world->CreateFixedJoint(ownId, connectedId, j.m_breakForce, j.m_breakTorque);
        e.body = ownId;
        e.connected = connected;
        e.connectedBody = connectedId;
        e.breakForce = j.m_breakForce;
        e.breakTorque = j.m_breakTorque;
        return;
    }
    if (e.breakForce != j.m_breakForce || e.breakTorque != j.m_breakTorque) {
        world->SetJointBreakLimits(e.joint, j.m_breakForce, j.m_breakTorque);
        e.breakForce = j.m_breakForce;
        e.breakTorque = j.m_breakTorque;
    }
}

void PhysicsSystem::OnJointEnabled(FixedJoint& j) {
    if (j.m_physicsId == 0) {
        j.m_physicsId = m->nextJoint++;
        JointEntry e;
        e.ref = &j;
        m->joints.emplace(j.m_physicsId, std::move(e));
    }
    // The constraint comes into the world at the next step, once every body involved is placed.
}

void PhysicsSystem::OnJointDisabled(FixedJoint& j) {
    auto it = m->joints.find(j.m_physicsId);
    if (it == m->joints.end() || it->second.joint == 0)
        return;
    m->world->DestroyJoint(it->second.joint);
    it->second.joint = 0;
}

void PhysicsSystem::ForgetJoint(FixedJoint& j) {
    auto it = m->joints.find(j.m_physicsId);
    j.m_physicsId = 0;
    if (it == m->joints.end())
        return;
    if (it->second.joint != 0)
        m->world->DestroyJoint(it->second.joint);
    m->joints.erase(it);
}

bool PhysicsSystem::IsHolding(const FixedJoint& j) const {
    auto it = m->joints.find(j.m_physicsId);
    return it != m->joints.end() && it->second.joint != 0 &&
           m->world->JointExists(it->second.joint);
}

// ---- contact delivery ---------------------------------------------------------------------------

Side PhysicsSystem::State::SideOf(ColliderId id, const Side* dying) const {
    if (id == 0)
        return dying ? *dying : Side{};
    auto it = colliders.find(id);
    if (it == colliders.end())
        return {};
    return {it->second.ref, it->second.owner};
}

namespace {

// Calls send on the collider's own object and on its rigid body's object, re-checking between
// the two that both colliders still exist (a hook may destroy either).
template <class Send>
void SendToOwners(const Side& self, const Side& other, Send send) {
    Collider* c = self.collider.Get();
    if (!c || !other.collider)
        return;
    GameObject* own = c->GetGameObject();
    send(own);
    Rigidbody* rb = self.owner.Get();
    if (!rb || rb->GetGameObject() == own || !self.collider || !other.collider)
        return;
    send(rb->GetGameObject());
}

Collision MakeCollision(const detail::ContactEvent& e, const Side& self, const Side& other,
                        float sign) {
    Collision c;
    c.collider = other.collider.Get();
    c.gameObject = c.collider ? c.collider->GetGameObject() : nullptr;
    c.rigidbody = other.owner.Get();
    c.thisCollider = self.collider.Get();
    c.relativeVelocity = e.relativeVelocity * sign;
    c.contacts.reserve(e.points.size());
    for (const detail::ContactPointData& p : e.points)
        c.contacts.push_back({p.point, p.normal * sign, p.separation});
    return c;
}

}  // namespace

void PhysicsSystem::State::Deliver(const detail::ContactEvent& e, const Side* dying) {
    const Side a = SideOf(e.a, dying);
    const Side b = SideOf(e.b, dying);
    if (!a.collider || !b.collider)
        return;
    using K = detail::ContactKind;
    const bool ending = e.kind == K::TriggerExit || e.kind == K::CollisionExit;
    // A handler earlier in this step may have switched a collider off: it has had its exit, and
    // nothing else of this step reaches it.
    if (!ending && (!a.collider->IsActiveAndEnabled() || !b.collider->IsActiveAndEnabled()))
        return;
    const bool off = e.switchedOff;
    switch (e.kind) {
        case K::TriggerEnter:
            SendToOwners(a, b, [&](GameObject* go) { go->SendTriggerEnter(*b.collider.Get()); });
            SendToOwners(b, a, [&](GameObject* go) { go->SendTriggerEnter(*a.collider.Get()); });
            break;
        case K::TriggerStay:
            SendToOwners(a, b, [&](GameObject* go) { go->SendTriggerStay(*b.collider.Get()); });
            SendToOwners(b, a, [&](GameObject* go) { go->SendTriggerStay(*a.collider.Get()); });
            break;
        case K::TriggerExit:
            SendToOwners(a, b,
                         [&](GameObject* go) { go->SendTriggerExit(*b.collider.Get(), off); });
            SendToOwners(b, a,
                         [&](GameObject* go) { go->SendTriggerExit(*a.collider.Get(), off); });
            break;
        case K::CollisionEnter:
        case K::CollisionExit: {
            const bool enter = e.kind == K::CollisionEnter;
            const Collision forA = MakeCollision(e, a, b, 1.0f);
            SendToOwners(a, b, [&](GameObject* go) {
                enter ? go->SendCollisionEnter(forA) : go->SendCollisionExit(forA, off);
            });
            const Collision forB = MakeCollision(e, b, a, -1.0f);
            SendToOwners(b, a, [&](GameObject* go) {
                enter ? go->SendCollisionEnter(forB) : go->SendCollisionExit(forB, off);
            });
            break;
        }
    }
}

}  // namespace engine
