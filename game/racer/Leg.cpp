/*
 * Sizes a two-segment leg and moves its foot by writing the IK solver's target. Steps run as
 * sequences: each pass places the foot on an arch, and the end of the step is reported to the
 * racer. The foot position is kept both here and in the solver's target, so code that moves the
 * foot writes both. Init has to come before a step ends for the racer to hear of it.
 */
#include "game/racer/Leg.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/racer/GaitMath.h"
#include "game/racer/Giraffe.h"
#include "game/racer/SimpleIKSolver.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Leg);

void Leg::Reflect(TypeBuilder<Leg>& t) {
    ENGINE_FIELD(t, m_ikSolver);
    ENGINE_FIELD(t, m_lowerTransform);
    ENGINE_FIELD(t, m_effectorTransform);
    ENGINE_FIELD(t, m_upperGeometry);
    ENGINE_FIELD(t, m_lowerGeometry);
    ENGINE_FIELD(t, m_footCollider);
}

void Leg::Init(Giraffe* giraffe) {
    m_giraffe = giraffe;
}

Giraffe* Leg::GetGiraffe() const {
    return m_giraffe.Get();
}

void Leg::Start() {
    if (m_ikSolver)
        m_footPosition = m_ikSolver->target;
}

void Leg::SetLegLengths(float upperLength, float lowerLength) {
    // Called every frame; a write moves the whole chain below, so unchanged lengths are skipped.
    auto setZ = [](Transform* t, float z) {
        Vector3 p = t->LocalPosition();
        if (p.z == z)
            return;
        p.z = z;
        t->SetLocalPosition(p);
    };
    auto setScaleX = [](Transform* t, float x) {
        Vector3 s = t->LocalScale();
        if (s.x == x)
            return;
        s.x = x;
        t->SetLocalScale(s);
    };
    if (m_lowerTransform)
        setZ(m_lowerTransform.Get(), -upperLength);
    if (m_effectorTransform)
        setZ(m_effectorTransform.Get(), -lowerLength);
    if (m_upperGeometry) {
        // The mesh is centred on its own origin, so it is scaled to the full length and shifted by
        // half: length 10 gives scale 10 and z -5.
        setScaleX(m_upperGeometry.Get(), upperLength);
        setZ(m_upperGeometry.Get(), upperLength * -0.5f);
    }
    if (m_lowerGeometry) {
        setScaleX(m_lowerGeometry.Get(), lowerLength);
        setZ(m_lowerGeometry.Get(), lowerLength * -0.5f);
    }
    // The solver measures the chain in the world; it only changes with the lengths.
    if (m_ikSolver && (upperLength != m_calibratedUpper || lowerLength != m_calibratedLower)) {
        // Has to follow the joint writes above, or the old chain would be measured. The stored
        // lengths start at -1, so the first call with real lengths calibrates.
        m_ikSolver->Calibrate();
        m_calibratedUpper = upperLength;
        m_calibratedLower = lowerLength;
    }
}

void Leg::SetBodyDirection(float direction) {
    if (m_ikSolver)
        m_ikSolver->SetBodyDirection(direction);
}

Vector3 Leg::FootPosition() const {
    return m_ikSolver ? m_ikSolver->target : m_footPosition;
}

void Leg::RepositionFoot(const Vector3& pos) {
    // A step left running would overwrite the new position on its next pass.
    if (m_movementSequence)
        StopSequence(m_movementSequence);
    if (m_ikSolver)
        m_ikSolver->target = pos;
    m_footPosition = pos;
}

void Leg::MoveFootTo(const Vector3& pos, bool stamping) {
    m_movementSequence = StartSequence(MoveFoot(m_footPosition, pos, stamping));
}

void Leg::MoveFootBy(const Vector3& relativePos, bool stamping) {
    MoveFootTo(m_footPosition + relativePos, stamping);
}

// The points are taken by value because the sequence outlives the call that started it, including
// the temporary sum from MoveFootBy.
Sequence Leg::MoveFoot(Vector3 from, Vector3 to, bool stamping) {
    // Fixed for the whole step; a multiplier set meanwhile counts from the next one.
    const float stepDuration = m_durationMultiplier * STEP_DURATION;
    float timeLeft = stepDuration;
    float distance = Vec::Distance(to, from);
    // Only the arch and the reported distance grow, not the end point: a 6 unit step stamps with
    // 26.
    if (stamping)
        distance += STAMP_DISTANCE;
    // With a duration of 0.1 and frames of 0.04, t runs 0.4, 0.8, 1; clamping the time left at
    // zero makes the last pass land on the end point. A zero duration skips the loop, and with it
    // the division.
    while (timeLeft > 0.0f) {
        // Inside a physics step the first pass advances by the step length.
        timeLeft = std::max(0.0f, timeLeft - Time::DeltaTime());
        const float t = (stepDuration - timeLeft) / stepDuration;
        const Vector3 pos = GaitMath::StepArcPoint(from, to, distance, t);
        if (m_ikSolver)
            m_ikSolver->target = pos;
        m_footPosition = pos;
        co_await NextFrame();
    }
    // Reported a frame after the foot arrived, with the planned and the actual foot position.
    if (Giraffe* giraffe = m_giraffe.Get())
        giraffe->StepCompleted(
            m_footPosition, distance,
            m_effectorTransform ? m_effectorTransform->Position() : m_footPosition);
    // Re-arms a foot that a pickup or breakable switched off during the step.
    if (BoxCollider* collider = m_footCollider.Get())
        collider->SetEnabled(true);
}
