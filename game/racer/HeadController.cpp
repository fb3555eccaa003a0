/*
 * Each frame picks a world heading from the racer's motion, converts it into a limited yaw
 * relative to the body, and moves the current yaw towards that target at a bounded rate. The
 * result is added to the rest yaw stored by Start, so Start has to run before Update. Without a
 * racer the head stays as it is.
 */
#include "game/racer/HeadController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/common/Utils.h"
#include "game/racer/GaitMath.h"
#include "game/racer/Giraffe.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(HeadController);

void HeadController::Reflect(TypeBuilder<HeadController>& t) {
    ENGINE_FIELD(t, m_maxRotation);
    ENGINE_FIELD(t, m_multiplier);
    ENGINE_FIELD(t, m_giraffe);
}

void HeadController::OnEnable() {
    // A body placed on a racer without the reference finds the racer it is on.
    if (!m_giraffe)
        m_giraffe = GetGameObject()->GetComponentInParent<Giraffe>(true);
    if (Giraffe* giraffe = m_giraffe.Get())
        giraffe->RegisterNeckRoot(GetTransform());
}

void HeadController::Start() {
    m_initialRotation = GetTransform()->LocalEulerAngles();
}

void HeadController::Update() {
    Giraffe* giraffe = m_giraffe.Get();
    if (!giraffe)
        return;
    const Vector3 v = giraffe->Velocity();
    // A slow or staggering racer passes its own heading, so the relative yaw is zero and the head
    // recentres.
    const float dir = (Vec::Magnitude(v) > 2.0f && !giraffe->IsStaggering())
                          ? GaitMath::HeadingOfMotion(v)
                          : giraffe->Direction();
    LookInDirection(dir);

    const float step = ROTATION_SPEED * Time::DeltaTime();
    const float diff = m_targetDirection - m_currentDirection;
    // Snapping within one step keeps the head from overshooting and swinging around its target.
    if (std::fabs(diff) <= step)
        m_currentDirection = m_targetDirection;
    else
        m_currentDirection += step * (diff > 0.0f ? 1.0f : -1.0f);

    Transform* t = GetTransform();
    const Vector3 e = t->LocalEulerAngles();
    const Vector3 turned(e.x, m_currentDirection + m_initialRotation.y, e.z);
    // Written only when the head turns: a write moves everything on the neck.
    if (std::fabs(Mathf::DeltaAngle(e.y, turned.y)) > 1e-4f)
        t->SetLocalEulerAngles(turned);
}

void HeadController::LookInDirection(float worldSpaceDirection) {
    Giraffe* giraffe = m_giraffe.Get();
    const float heading = giraffe ? giraffe->Direction() : 0.0f;
    // With the default fields, heading 10 and motion towards 130 give 120, clamped to 90 and
    // scaled to 54 degrees; motion towards 160 gives 150, so the previous target stays.
    const float a = Utils::UnwindAngle(worldSpaceDirection - heading);
    if (std::fabs(a) < BACKWARD_YAW)
        m_targetDirection = Mathf::Clamp(a, -m_maxRotation, m_maxRotation) * m_multiplier;
}

void HeadController::LookAt(const Vector3& /*point*/) {}
