/*
 * Each frame of a race, Update makes sure the target bubble has not burst and passes to
 * MoveTowards, which gets a path corner from NextTargetPoint and turns it into the racer's target
 * velocity. NextTargetPoint keeps the path between frames and recalculates it on a timer, on
 * request or when it has no corners. The trigger callbacks stay outside that chain: they only
 * write m_okToMoveForward, which MoveTowards reads to hold an opponent still.
 */
#include "game/ai/AIController.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIPauseZone.h"
#include "game/ai/AISteering.h"
#include "game/course/BubbleAtEnd.h"
#include "game/course/Track.h"
#include "game/racer/Giraffe.h"
#include "game/racer/RaceHost.h"

using namespace engine;

void AIController::Reflect(TypeBuilder<AIController>& t) {
    ENGINE_FIELD(t, m_navMeshAgent);
    ENGINE_FIELD(t, m_giraffe);
    t.Method("ForcePathRecalculation", &AIController::ForcePathRecalculation);
}

AIController::~AIController() = default;

BubbleAtEnd* AIController::Target() const {
    return m_target.Get();
}

void AIController::Start() {
    elapsed = 0.0f;
    m_forceRecalculation = false;
    m_path.ClearCorners();
    // A racer already set on the component wins; the lookup only fills a missing one.
    if (!m_giraffe)
        m_giraffe = GetGameObject()->GetComponent<Giraffe>();
    FindNextTarget();
}

void AIController::FindNextTarget() {
    Track* track = Track::Instance();
    m_target = track ? track->GetAvailableEndBubble() : nullptr;
}

void AIController::Update() {
    if (!RaceHost::Get().IsRacing())
        return;
    DrawPath();
    BubbleAtEnd* target = m_target.Get();
    // With no other bubble free, m_target is left as it is, so the racer keeps heading for the
    // burst one.
    if (!target || target->IsBurst()) {
        Track* track = Track::Instance();
        if (BubbleAtEnd* free = track ? track->GetAvailableEndBubble() : nullptr) {
            m_target = free;
            // Without this the kept corners would still lead to the old bubble until the timer ran
            // out.
            m_forceRecalculation = true;
        }
    }
    target = m_target.Get();
    if (!target)
        return;
    Transform* ground = target->GroundPoint();
    MoveTowards(ground ? ground->Position() : target->GetTransform()->Position());
}

void AIController::MoveTowards(const Vector3& /*point*/) {
    Giraffe* giraffe = m_giraffe.Get();
    if (!giraffe)
        return;
    Vector3 c = NextTargetPoint();
    giraffe->SetTargetVelocity(
        AISteering::DirectionTowards(giraffe->GetTransform()->Position(), c));
    // The player's racer only takes the direction: the race controller moves it.
    if (giraffe->IsPlayer())
        return;
    if (!m_okToMoveForward)
        giraffe->SetTargetVelocity(Vec::Zero);
    giraffe->AccelerateTowardsTargetVelocity();
}

Vector3 AIController::NextTargetPoint() {
    BubbleAtEnd* target = m_target.Get();
    Giraffe* giraffe = m_giraffe.Get();
    if (!target || !giraffe)
        return Vec::Zero;
    elapsed -= Time::DeltaTime();
    const Vector3 position = giraffe->GetTransform()->Position();
    if (elapsed <= 0.0f || m_forceRecalculation || m_path.corners.empty()) {
        // Adding the period instead of assigning it carries the overshoot: a timer at -0.02
        // restarts at 0.98, so regular recalculations average one per second.
        elapsed += AISteering::PATH_RECALCULATION_PERIOD;
        // The path starts on the ground under the body.
        Vector3 start = position - Vector3(0.0f, giraffe->LegLength(), 0.0f);
        Transform* ground = target->GroundPoint();
        Vector3 end = ground ? ground->Position() : target->GetTransform()->Position();
        NavMesh::CalculatePath(start, end, NavMesh::AllAreas, m_path);
        // Corner 0 is the path's own start, under the racer, so steering begins at corner 1.
        m_nextTargetPoint = 1;
        m_forceRecalculation = false;
    }
    // Corner 1 must exist before it is used as an index below.
    if (m_path.corners.size() < 2)
        return Vec::Zero;
    m_nextTargetPoint = AISteering::NextCorner(m_path.corners, m_nextTargetPoint, position);
    return m_path.corners[size_t(m_nextTargetPoint)];
}

void AIController::DrawPath() {
    if (!s_debugSink)
        return;
    std::vector<NavDebugLine> lines;
    m_path.AppendDebugLines(lines, Color(1, 0, 0, 1));
    s_debugSink->Set(this, lines);
}

void AIController::OnDisable() {
    if (s_debugSink)
        s_debugSink->Set(this, {});
}

bool AIController::IsPauseZone(const Collider& other) const {
    static const int layer = Layers::NameToLayer("AIPauseZone");
    return other.GetGameObject()->Layer() == layer;
}

void AIController::OnTriggerEnter(Collider& other) {
    if (IsPauseZone(other))
        m_okToMoveForward = false;
}

void AIController::OnTriggerStay(Collider& other) {
    if (!IsPauseZone(other))
        return;
    auto* zone = other.GetGameObject()->GetComponent<AIPauseZone>();
    // The permission latches: once the zone has said go, the racer keeps moving even if the
    // hazard's cycle leaves the range while it is still inside. Entering a pause zone clears it
    // again.
    m_okToMoveForward = m_okToMoveForward || (zone && zone->OKToGo());
}

void AIController::OnTriggerExit(Collider& other) {
    if (IsPauseZone(other))
        m_okToMoveForward = true;
}

ENGINE_REGISTER_COMPONENT(AIController);
