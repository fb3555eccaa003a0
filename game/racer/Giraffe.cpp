// Set-up, the order of the frame and physics-step work, and the gait: foot clock, foot
// placement, body height and sway.
#include "game/racer/Giraffe.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/common/Utils.h"
#include "game/events/RaceEvents.h"
#include "game/racer/GaitMath.h"
#include "game/racer/Leg.h"
#include "game/racer/LegLengthTables.h"
#include "game/racer/LegSystem.h"
#include "game/racer/RaceHost.h"
#include "game/racer/Ragdoll.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Giraffe);
ENGINE_ENUM_NAMES(Giraffe::PlayState, "PLAYING", "RESPAWNING", "POST_RACE");

void Giraffe::Reflect(TypeBuilder<Giraffe>& t) {
    ENGINE_FIELD(t, m_stepFrequency).Range(0, 1000);
    ENGINE_FIELD(t, m_upperLegLength);
    ENGINE_FIELD(t, m_lowerLegLength);
    ENGINE_FIELD(t, m_extraLegLength);
    ENGINE_FIELD(t, m_frequenceCurve);
    ENGINE_FIELD(t, m_acceleration).Range(0, 100000);
    ENGINE_FIELD(t, m_maxSpeed).Range(0, 1000);
    ENGINE_FIELD(t, m_swayMagnitude);
    ENGINE_FIELD(t, m_swayPhase);
    ENGINE_FIELD(t, m_scale);
    ENGINE_FIELD(t, m_legSpread);
    ENGINE_FIELD(t, m_neckLength);
    ENGINE_FIELD(t, m_body);
    ENGINE_FIELD(t, m_legSystems);
    ENGINE_FIELD(t, m_isPlayer);
    ENGINE_FIELD(t, m_ragDoll);
    ENGINE_FIELD(t, m_prototypeRagDoll);
    ENGINE_FIELD(t, m_bodyTypes);
    ENGINE_FIELD(t, m_legMaterials);
    ENGINE_FIELD(t, m_legConfigurations);
    ENGINE_FIELD(t, m_aiController);
    ENGINE_FIELD(t, m_collidersForRagdollMode);
    ENGINE_FIELD(t, m_massMultiplier);
    ENGINE_FIELD(t, m_playerNumber);
    t.Method("SetColour", &Giraffe::SetColour);
    t.Method("SetBodyType", &Giraffe::SetBodyType);
    t.Method("StopRagdollAnimation", &Giraffe::StopRagdollAnimation);
    t.Method("Explode", static_cast<void (Giraffe::*)()>(&Giraffe::Explode));
    t.Method("LevelUp", &Giraffe::LevelUp);
    t.Method("DoStagger", &Giraffe::DoStagger);
}

Giraffe::Giraffe() {
    m_scaleInterpolator.SetAcceleration(SCALE_ACCELERATION);
    m_scaleInterpolator.Init(1.0f);
    m_neckLengthInterpolator.SetAcceleration(NECK_LENGTH_ACCELERATION);
    m_neckLengthInterpolator.Init(1.02f);
}

Giraffe::~Giraffe() = default;

Ragdoll* Giraffe::GetRagdoll() const {
    return m_ragDoll.Get();
}
LegSystem* Giraffe::GetLegSystem() const {
    return m_legSystem.Get();
}
Rigidbody* Giraffe::GetRigidbody() const {
    return m_rigidBody.Get();
}
Transform* Giraffe::NeckRoot() const {
    return m_neckRoot.Get();
}
Transform* Giraffe::LastRespawnPoint() const {
    return m_lastRespawnPoint.Get();
}

// ---- set-up -----------------------------------------------------------------------------------

void Giraffe::SetUpLayerCollisions() {
    const int feet = Layers::NameToLayer("Feet");
    const int ground = Layers::NameToLayer("Ground");
    const int racer = Layers::NameToLayer("Racer");
    const int ragdoll = Layers::NameToLayer("Ragdoll");
    if (feet < 0 || ground < 0 || racer < 0 || ragdoll < 0) {
        Log::Error("the layers Feet, Ground, Racer and Ragdoll must exist", "Giraffe");
        return;
    }
    Physics::IgnoreLayerCollision(feet, ground);
    Physics::IgnoreLayerCollision(feet, ragdoll);
    Physics::IgnoreLayerCollision(racer, ragdoll);
    // Racers crowd each other through their bumpers; one racer's body and legs never knock
    // another's body off its hip (a racer walking into the back of another lost both bodies),
    // nor does a body lying on the course trip the racers walking by.
    Physics::IgnoreLayerCollision(ragdoll, ragdoll);
    // The bumper stops a racer at a wall; the body hung in front of it would be pushed back
    // against its hip by the wall until the joint gave way, so bodies pass through walls.
    Physics::IgnoreLayerCollision(ragdoll, Layers::NameToLayer("Default"));
    // Walls hold racers back, they never carry them up or down: a foot swung into a wall near
    // its bottom was pushed out the shortest way, down through the floor, and dragged the racer
    // with it until its body hit the ground (sliding along a wall cost the body in seconds); a
    // bumper brushing a low wall's top edge was lifted over it. The legs' ground servo alone
    // sets the racer's height.
    const int walls = Layers::NameToLayer("Default");
    Physics::SetStaticPushesLevel(walls, feet);
    Physics::SetStaticPushesLevel(walls, racer);
    // Pickups and breakables answer feet only; pause zones hold a racer by its bumper, never by
    // a foot stepping in and out of their edge.
    const int pickup = Layers::NameToLayer("Pickup");
    const int pause = Layers::NameToLayer("AIPauseZone");
    if (pickup >= 0) {
        Physics::IgnoreLayerCollision(racer, pickup);
        Physics::IgnoreLayerCollision(ragdoll, pickup);
    }
    if (pause >= 0) {
        Physics::IgnoreLayerCollision(feet, pause);
        Physics::IgnoreLayerCollision(ragdoll, pause);
    }
}

void Giraffe::Awake() {
    SetUpLayerCollisions();
}

void Giraffe::InitLegConfiguration(int legConfiguration) {
    m_legs.assign(4, Ref<Leg>());
    if (legConfiguration < 0 || legConfiguration >= int(m_legSystems.size())) {
        Log::Error("no leg system for leg configuration " + std::to_string(legConfiguration),
                   Name());
        m_legs.clear();
        return;
    }
    m_legSystem = m_legSystems[size_t(legConfiguration)];
    for (int i = 0; i < int(m_legSystems.size()); ++i) {
        LegSystem* system = m_legSystems[size_t(i)].Get();
        if (!system)
            continue;
        if (i == legConfiguration) {
            system->GetGameObject()->SetActive(true);
            for (int j = 0; j < 4; ++j)
                m_legs[size_t(j)] = system->Leg(j);
        } else {
            system->GetGameObject()->SetActive(false);
        }
    }
}

void Giraffe::Start() {
    m_playState = PlayState::PLAYING;
    // A racer placed without the race controller's set-up still gets a body type and legs.
    if (m_legs.empty() && !m_bodyTypes.empty())
        SetBodyType(0);

    // Racers start at different points of their gait cycle.
    const float r = Random::Range(0.0f, 4.0f / m_stepFrequency);
    m_feetTimer = std::fmod(r, 1.0f / m_stepFrequency);
    m_cumulativeTimer = r;

    m_rigidBody = GetGameObject()->GetComponent<Rigidbody>();
    m_currentVelocity = Vector3(0.0f);

    m_xpLevel = 0;
    SetLegLengthForLevel(0);
    if (Transform* body = m_body.Get())
        m_initialBodyScale = body->LocalScale();
    MultiplyMasses();

    m_bodyEulers = GetTransform()->EulerAngles();
    m_lastPos = GetTransform()->Position();
    m_lastRespawnPoint = RaceHost::Get().RespawnPointAt(0);

    ShowNewBody();
}

void Giraffe::InitLegs() {
    for (const Ref<Leg>& leg : m_legs)
        if (Leg* l = leg.Get())
            l->Init(this);
    GetRelativeFeetPositions();
}

void Giraffe::GetRelativeFeetPositions() {
    m_relativeFeetPosition.assign(m_legs.size(), Vector3(0.0f));
    const Quaternion inverse = Quat::Inverse(GetTransform()->Rotation());
    const Vector3 p = GetTransform()->Position();
    for (size_t i = 0; i < m_legs.size(); ++i)
        if (Leg* leg = m_legs[i].Get())
            m_relativeFeetPosition[i] = inverse * (leg->FootPosition() - p);
}

void Giraffe::MultiplyMasses() {
    for (Rigidbody* rb : GetGameObject()->GetComponentsInChildren<Rigidbody>(false))
        rb->SetMass(rb->Mass() * m_massMultiplier);
}

// ---- frame and physics step ---------------------------------------------------------------------

void Giraffe::Update() {
    if (m_playState == PlayState::RESPAWNING)
        return;
    for (const Ref<Leg>& ref : m_legs) {
        if (Leg* leg = ref.Get()) {
            leg->SetLegLengths(m_upperLegLength, m_lowerLegLength);
            leg->SetBodyDirection(m_bodyEulers.y);
        }
    }
    UpdateScale();
    UpdateStamping();
    UpdateRespawnPoint();
    UpdatePowerUps();
    CheckIfRagdollHasFallenOff();
}

void Giraffe::FixedUpdate() {
    if (m_playState == PlayState::RESPAWNING)
        return;
    const float dt = Time::DeltaTime();
    const Vector3 p = GetTransform()->Position();
    const Vector3 g = m_giraffeVelocity;

    // Where the body is about to be.
    const Vector3 q(p.x + dt * g.x, p.y, p.z + dt * g.y);
    const Vector3 wind = GetWindVelocity();
    const float h = AdjustHeight(q).y;
    if (!m_inContactWithMovingObstacle)
        DoBodyMotion();
    RotateTowardsDirectionofMotion();

    if (GaitMath::AdvanceOffEdgeTimer(m_offEdgeTimer, m_offEdge, dt)) {
        Explode(ExplosionCause::OFF_THE_EDGE);
        return;
    }
    ApplyStepForces(p, h, wind, dt);
    if (Ragdoll* body = m_ragDoll.Get())
        body->ApplyWindForce(m_windSpeed);
    RefreshFeet2();
}

void Giraffe::UpdateStamping() {
    if (m_stampingTimer > 0.0f) {
        m_stampingTimer -= Time::DeltaTime();
        if (m_stampingTimer <= 0.0f) {
            m_stampingTimer = 0.0f;
            m_stamping = false;
        }
    }
}

// ---- foot clock and placement -----------------------------------------------------------------

void Giraffe::RefreshFeet2() {
    const float period = 1.0f / m_stepFrequency;
    const float dt = Time::DeltaTime();
    const Vector3 position = GetTransform()->Position();
    const Vector3 v = dt > 0.0f ? (position - m_lastPos) / dt : Vector3(0.0f);
    const int due = GaitMath::AdvanceFootClock(m_feetTimer, m_cumulativeTimer, period, dt);
    // The foot is aimed where the body will be half a gait cycle later.
    const int n = int(m_legs.size()) / 2;
    for (int i = 0; i < due; ++i)
        MoveNextFoot(position + v * period * float(n));
    m_lastPos = position;
}

void Giraffe::MoveNextFoot(const Vector3& position) {
    if (m_legs.empty())
        return;
    MoveFoot(m_nextFootToMove, position);
    m_nextFootToMove = GaitMath::NextFoot(m_nextFootToMove, int(m_legs.size()));
}

void Giraffe::MoveFoot(int footNumber, const Vector3& position) {
    Leg* leg = footNumber >= 0 && footNumber < int(m_legs.size()) ? m_legs[size_t(footNumber)].Get()
                                                                  : nullptr;
    // A switched-off leg (two-legged racers) lets its turn pass.
    if (!leg || !leg->GetGameObject()->ActiveInHierarchy())
        return;
    leg->MoveFootTo(PositionOfFoot(footNumber, position), m_stamping);
}

Vector3 Giraffe::FootOffset(int foot) const {
    if (foot < 0 || foot >= int(m_relativeFeetPosition.size()))
        return Vector3(0.0f);
    return Quat::AngleAxis(m_bodyEulers.y, Vec::Up) * m_relativeFeetPosition[size_t(foot)] *
           m_scale * m_legSpread;
}

bool Giraffe::GroundBelow(const Vector3& origin, float& height) {
    static const uint32_t groundMask = LayerMask::GetMask({"Ground"});
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vec::Down, hit, Physics::INFINITE_DISTANCE, groundMask))
        return false;
    height = hit.point.y;
    return true;
}

Vector3 Giraffe::PositionOfFoot(int footNumber, const Vector3& bodyPosition) {
    const Vector3 o = FootOffset(footNumber);
    Vector3 c(bodyPosition.x + o.x, bodyPosition.y, bodyPosition.z + o.z);
    float height = 0.0f;
    if (GroundBelow(c + Vector3(0, 1, 0), height))
        c.y = height;
    return c;
}

void Giraffe::ResetFoot(int footNumber, const Vector3& position) {
    if (footNumber < 0 || footNumber >= int(m_legs.size()))
        return;
    if (Leg* leg = m_legs[size_t(footNumber)].Get())
        leg->RepositionFoot(PositionOfFoot(footNumber, position));
}

void Giraffe::ResetFeet(const Vector3& position) {
    for (int i = 0; i < int(m_legs.size()); ++i)
        ResetFoot(i, position);
}

// ---- body height and motion -------------------------------------------------------------------

float Giraffe::HeightOfBodyOnStraightLegs() const {
    return m_upperLegLength + m_lowerLegLength + m_extraLegLength;
}

float Giraffe::HeightOfGroundBelowFoot(int footNum, const Vector3& pos) {
    const Vector3 o = FootOffset(footNum);
    float height = 0.0f;
    return GroundBelow(Vector3(pos.x + o.x, pos.y + 1.0f, pos.z + o.z), height) ? height : 0.0f;
}

Vector3 Giraffe::AdjustHeight(const Vector3& pos) {
    m_offEdge = false;
    m_lyingOnBelly = false;
    float lowest = std::numeric_limits<float>::max();
    for (int i = 0; i < int(m_legs.size()); ++i) {
        // Ground at height 0 or below counts as none: the course lies above world height 0.
        const float hgt = HeightOfGroundBelowFoot(i, pos);
        if (hgt <= 0.0f)
            m_offEdge = true;
        else
            lowest = std::min(lowest, hgt);
    }
    if (lowest == std::numeric_limits<float>::max()) {
        // No foot has ground: nothing to servo to (off the edge the forces ignore the height),
        // and with no ground to rise to the body counts as lying on its belly.
        m_lyingOnBelly = m_offEdge;
        m_heightGap = 0.0f;
        return pos;
    }
    m_heightGap = lowest +
                  (m_offEdge ? GaitMath::OFF_EDGE_BODY_HEIGHT : HeightOfBodyOnStraightLegs()) -
                  pos.y;
    const float y = GaitMath::ServoHeight(pos.y, lowest, m_offEdge, HeightOfBodyOnStraightLegs(),
                                          Time::DeltaTime(), m_lyingOnBelly);
    return Vector3(pos.x, y, pos.z);
}

void Giraffe::DoBodyMotion() {
    const float speed = Vec::Magnitude(Vector2(m_giraffeVelocity.x, m_giraffeVelocity.y));
    m_bodyEulers.x =
        GaitMath::SwayAngle(SwayMagnitude(speed), m_swayPhase, m_cumulativeTimer, m_stepFrequency);
    if (!m_lyingOnBelly)
        GetTransform()->SetRotation(Quat::Euler(m_bodyEulers));
    const float f = StepFrequency(speed);
    m_stepFrequency = (!RaceHost::Get().IsPressingScreen() && f < MIN_IDLE_STEP_FREQUENCY)
                          ? MIN_IDLE_STEP_FREQUENCY
                          : f;
}

float Giraffe::StepFrequency(float speed) const {
    return LegLengthTables::StepFrequencyFactor(LegLength()) * m_frequenceCurve.Evaluate(speed);
}

float Giraffe::SwayMagnitude(float speed) const {
    return LegLengthTables::SwayFactor(LegLength()) * m_swayMagnitude.Evaluate(speed);
}

void Giraffe::StepCompleted(const Vector3& intendedFootPosition, float /*stepDistance*/,
                            const Vector3& actualFootPosition) {
    // A step that ends below the course means the racer has fallen off. Both where the foot was
    // aimed and where it got to must be down there: a straight leg that cannot bend to its
    // target (stiff stilts, or legs that have just grown) pokes through the ground without the
    // racer having fallen anywhere.
    if (actualFootPosition.y < FELL_OFF_HEIGHT && intendedFootPosition.y < FELL_OFF_HEIGHT) {
        Explode(ExplosionCause::BELOW_THE_COURSE);
        return;
    }
    RaceEvents::s_footfall.Raise(*this, actualFootPosition);
}

Vector3 Giraffe::HeadPos() const {
    Transform* neck = m_neckRoot.Get();
    if (neck && neck->ChildCount() > 0)
        return neck->GetChild(0)->Position();
    return neck ? neck->Position() : GetTransform()->Position();
}

void Giraffe::RegisterNeckRoot(Transform* neck) {
    m_neckRoot = neck;
}
