// Body type, colours, the ragdoll body, explosion and respawn.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "game/events/RaceEvents.h"
#include "game/racer/Giraffe.h"
#include "game/racer/LegSystem.h"
#include "game/racer/RaceHost.h"
#include "game/racer/Ragdoll.h"

using namespace engine;

namespace {
/// Sideways impulse range of an exploding limb, and its upward impulse.
constexpr float LIMB_SIDE_IMPULSE = 120.0f;
constexpr float LIMB_UP_IMPULSE = 30.0f;
/// A limb copy lives this long plus up to a second more.
constexpr float LIMB_LIFETIME = 2.0f;

int Wrap(int n, int count) {
    return ((n % count) + count) % count;
}
}  // namespace

void Giraffe::SetColour() {
    Ragdoll* body = m_ragDoll.Get();
    if (!body)
        return;
    if (m_hatMaterial)
        body->SetColourMaterial(m_hatMaterial);
    else
        body->SetColour(m_playerNumber);
}

void Giraffe::ShowNewBody() {
    SpawnNewRagdoll();
    InitLegs();
    RefreshFeet2();
    if (m_legConfiguration == 1 && m_legSystem)
        m_legSystem->SetToOstrichConfiguration();
    PlayRagdollAnimation("Startscreenidle");
}

void Giraffe::SetHatMaterial(std::shared_ptr<Material> material) {
    m_hatMaterial = std::move(material);
    SetColour();
}

void Giraffe::SetBodyType(int n) {
    if (m_bodyTypes.empty()) {
        Log::Error("racer has no m_bodyTypes", Name());
        return;
    }
    const int i = Wrap(n, int(m_bodyTypes.size()));
    for (int j = 0; j < int(m_bodyTypes.size()); ++j)
        if (GameObject* model = m_bodyTypes[size_t(j)].Get())
            model->SetActive(j == i);
    m_legConfiguration = i < int(m_legConfigurations.size()) ? m_legConfigurations[size_t(i)] : 0;
    InitLegConfiguration(m_legConfiguration);
    if (LegSystem* system = m_legSystem.Get(); system && i < int(m_legMaterials.size()))
        system->SetLegsMaterial(m_legMaterials[size_t(i)]);
}

void Giraffe::ParkPrototype() {
    Ragdoll* prototype = m_prototypeRagDoll.Get();
    // Only a prototype of this racer's own hierarchy is parked (and later destroyed with it).
    if (!prototype || m_prototypeParked || !prototype->GetTransform()->IsChildOf(GetTransform()))
        return;
    // The template shows the prototype so that a racer that never runs (the level-up screen's
    // display racer) still wears its body. A running racer wears copies of it instead, and keeps
    // it switched off outside its own hierarchy: moving the racer then never touches it.
    prototype->GetGameObject()->SetActive(false);
    prototype->GetTransform()->SetParent(nullptr, false);
    m_prototypeParked = true;
}

void Giraffe::OnDestroy() {
    if (Ragdoll* prototype = m_prototypeRagDoll.Get(); prototype && m_prototypeParked)
        Engine::Destroy(prototype->GetGameObject());
    // A body that fell off lies in the scene on its own; it goes with its racer, or every race
    // that ends with a fallen body would leave one behind in the physics world.
    if (Ragdoll* body = m_ragDoll.Get(); body && !body->GetTransform()->IsChildOf(GetTransform()))
        Engine::Destroy(body->GetGameObject());
}

Ragdoll* Giraffe::InstantiateShownBody(Transform* parent) {
    Ragdoll* prototype = m_prototypeRagDoll.Get();
    // Only the shown body type is copied: the hidden ones step aside for the copy.
    struct Aside {
        Transform* t;
        Transform* parent;
        int index;
    };
    std::vector<Aside> aside;
    for (const Ref<GameObject>& ref : m_bodyTypes) {
        GameObject* model = ref.Get();
        if (!model || model->ActiveSelf() ||
            !model->GetTransform()->IsChildOf(prototype->GetTransform()))
            continue;
        Transform* t = model->GetTransform();
        aside.push_back({t, t->Parent(), t->SiblingIndex()});
    }
    for (auto it = aside.rbegin(); it != aside.rend(); ++it)
        it->t->SetParent(nullptr, false);
    Ragdoll* body = Instantiate(prototype, parent);
    for (const Aside& a : aside) {
        a.t->SetParent(a.parent, false);
        a.t->SetSiblingIndex(a.index);
    }
    return body;
}

void Giraffe::SpawnNewRagdoll() {
    if (Ragdoll* old = m_ragDoll.Get())
        Engine::Destroy(old->GetGameObject());
    m_ragDoll.Reset();
    Ragdoll* prototype = m_prototypeRagDoll.Get();
    if (!prototype) {
        Log::Error("racer has no m_prototypeRagDoll", Name());
        return;
    }
    ParkPrototype();
    // The body rides on the body-scale transform so that it grows with the legs.
    Transform* parent = m_body ? m_body.Get() : GetTransform();
    Ragdoll* body = InstantiateShownBody(parent);
    body->GetTransform()->SetLocalPosition(prototype->GetTransform()->LocalPosition());
    body->GetTransform()->SetLocalRotation(prototype->GetTransform()->LocalRotation());
    body->GetTransform()->SetLocalScale(prototype->GetTransform()->LocalScale());
    body->GetGameObject()->SetActive(true);
    m_ragDoll = body;
    SetColour();
    m_ragdollFallenOffTimer = 0.0f;
    m_ragdollAnimator = body->GetGameObject()->GetComponent<Animator>();
    if (Animator* animator = m_ragdollAnimator.Get())
        animator->SetEnabled(false);
}

void Giraffe::PlayRagdollAnimation(const std::string& animationName) {
    Ragdoll* body = m_ragDoll.Get();
    if (!body)
        return;
    Animator* animator = m_ragdollAnimator.Get();
    if (animator)
        animator->SetEnabled(true);
    for (Rigidbody* rb : body->GetGameObject()->GetComponentsInChildren<Rigidbody>(true))
        rb->SetIsKinematic(true);
    if (animator)
        animator->Play(animationName, -1, 0.0f);
    for (const Ref<Collider>& c : m_collidersForRagdollMode)
        if (Collider* collider = c.Get())
            collider->SetEnabled(false);
    // An animated (kinematic) body would drag the racer about by its hip; the joint rests
    // while the animation plays and takes the pose it finds when the body goes physical.
    if (FixedJoint* hip = body->m_hipJoint.Get())
        hip->SetEnabled(false);
}

void Giraffe::StopRagdollAnimation() {
    Ragdoll* body = m_ragDoll.Get();
    if (Animator* animator = m_ragdollAnimator.Get())
        animator->SetEnabled(false);
    if (body) {
        // The body's root rides on the racer; its limbs hang from it.
        for (Rigidbody* rb : body->GetGameObject()->GetComponentsInChildren<Rigidbody>(true))
            if (rb->GetGameObject() != body->GetGameObject())
                rb->SetIsKinematic(false);
    }
    for (const Ref<Collider>& c : m_collidersForRagdollMode)
        if (Collider* collider = c.Get())
            collider->SetEnabled(true);
    if (body)
        if (FixedJoint* hip = body->m_hipJoint.Get())
            hip->SetEnabled(true);
}

void Giraffe::CheckIfRagdollHasFallenOff() {
    Ragdoll* body = m_ragDoll.Get();
    if (!body || !body->HasFallenOff())
        return;
    if (m_ragdollFallenOffTimer == 0.0f)
        ++m_bodiesLost;
    m_ragdollFallenOffTimer += Time::DeltaTime();
    if (m_ragdollFallenOffTimer > RAGDOLL_REGROW_TIME)
        SpawnNewRagdoll();
}

void Giraffe::UpdateRespawnPoint() {
    if (Transform* point = RaceHost::Get().NearbyRespawnPoint(GetTransform()->Position()))
        m_lastRespawnPoint = point;
}

// ---- explosion and respawn --------------------------------------------------------------------

void Giraffe::Explode(ExplosionCause cause) {
    // Several causes in one step (a stagger, the off-edge timer, a deadly contact) explode once.
    if (m_playState != PlayState::PLAYING || !GetGameObject()->ActiveInHierarchy())
        return;
    m_lastExplosionCause = cause;

    Ragdoll* body = m_ragDoll.Get();
    std::vector<Rigidbody*> limbs;
    if (body && !body->HasFallenOff())
        if (Rigidbody* rb = body->GetGameObject()->GetComponent<Rigidbody>())
            limbs.push_back(rb);
    for (Rigidbody* rb : GetGameObject()->GetComponentsInChildren<Rigidbody>(false)) {
        if (rb == m_rigidBody.Get())
            continue;
        if (body && rb->GetTransform()->IsChildOf(body->GetTransform()))
            continue;
        limbs.push_back(rb);
    }
    for (Rigidbody* rb : limbs) {
        Transform* t = rb->GetTransform();
        // The copy keeps the limb's world size: it is made without a parent.
        const Vector3 size = t->LossyScale();
        GameObject* copy = Instantiate(rb->GetGameObject(), t->Position(), t->Rotation());
        copy->GetTransform()->SetLocalScale(size);
        Rigidbody* copyRb = copy->GetComponent<Rigidbody>();
        // A copied body still hangs from this racer by its hip; it flies as one piece instead,
        // held to its own root, which is what the launch pushes.
        for (FixedJoint* joint : copy->GetComponentsInChildren<FixedJoint>(true))
            if (Rigidbody* held = joint->ConnectedBody();
                held && !held->GetTransform()->IsChildOf(copy->GetTransform()))
                joint->SetConnectedBody(copyRb);
        if (copyRb)
            DetachLimbForExplosion(copyRb);
    }

    RaceEvents::s_exploded.Raise(*this);
    GetGameObject()->SetActive(false);
    m_playState = PlayState::RESPAWNING;
    RaceHost::Get().Respawn(*this);
}

void Giraffe::DetachLimbForExplosion(Rigidbody* rb) {
    if (!rb)
        return;
    GameObject* go = rb->GetGameObject();
    go->GetTransform()->SetParent(nullptr, true);
    // A limb rides on the racer without a body in the physics world until it is launched.
    rb->SetEnabled(true);
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    const float x = Random::Range(-LIMB_SIDE_IMPULSE, LIMB_SIDE_IMPULSE);
    const float z = Random::Range(-LIMB_SIDE_IMPULSE, LIMB_SIDE_IMPULSE);
    rb->AddForce(Vector3(x, LIMB_UP_IMPULSE, z), ForceMode::Impulse);
    if (BoxCollider* box = go->GetComponent<BoxCollider>())
        box->SetEnabled(true);
    Engine::Destroy(go, LIMB_LIFETIME + Random::Range(0.0f, 1.0f));
}

void Giraffe::Respawn(Transform* respawnPoint) {
    if (!respawnPoint)
        respawnPoint = m_lastRespawnPoint.Get();
    Transform* self = GetTransform();
    const Vector3 p =
        respawnPoint ? RaceHost::Get().GetRespawnPoint(respawnPoint) : self->Position();
    const float yaw = respawnPoint ? respawnPoint->EulerAngles().y : m_bodyEulers.y;
    m_bodyEulers = Vector3(-90.0f, yaw, 0.0f);
    // Standing on straight legs.
    const Vector3 position(p.x, p.y + m_upperLegLength + m_lowerLegLength + m_extraLegLength, p.z);
    self->SetPositionAndRotation(position,
                                 respawnPoint ? respawnPoint->Rotation() : self->Rotation());
    GetGameObject()->SetActive(true);
    SpawnNewRagdoll();
    m_giraffeVelocity = Vector3(0.0f);
    m_isStaggering = false;
    // m_currentVelocity keeps its value: the next acceleration resumes from the racer's speed
    // before the explosion.
    ResetFeet(position);
    if (Component* ai = m_aiController.Get())
        InvokeMethod(ai, "ForcePathRecalculation");
    m_windSpeed = Vector3(0.0f);
    m_playState = PlayState::PLAYING;
    RaceEvents::s_respawned.Raise(*this);
}
