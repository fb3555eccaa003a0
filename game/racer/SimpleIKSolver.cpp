/*
 * Poses a leg with two-bone inverse kinematics. Awake measures the segment lengths and seeds the
 * target; LateUpdate then mirrors the target through the solver's position and hands the aim
 * points to Solve, which rotates the joints from pivot to foot. Solve can bend the knee only once
 * Calibrate has measured the lengths.
 */
#include "game/racer/SimpleIKSolver.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SimpleIKSolver);

void SimpleIKSolver::Reflect(TypeBuilder<SimpleIKSolver>& t) {
    ENGINE_FIELD(t, pivot);
    ENGINE_FIELD(t, upper);
    ENGINE_FIELD(t, lower);
    ENGINE_FIELD(t, effector);
    ENGINE_FIELD(t, tip);
    ENGINE_FIELD(t, target);
    ENGINE_FIELD(t, normal);
    ENGINE_FIELD(t, m_reverseKnees);
    ENGINE_FIELD(t, m_kneeAxis);
    t.Method("Reset", &SimpleIKSolver::Reset);
    t.Method("Calibrate", &SimpleIKSolver::Calibrate);
}

void SimpleIKSolver::Reset() {
    pivot = GetTransform();
    Transform* parent = GetTransform();
    // Ordered from hip to toe, since each pass takes the first child of the link before it.
    Ref<Transform>* chain[] = {&upper, &lower, &effector, &tip};
    for (Ref<Transform>* link : chain) {
        if (parent->ChildCount() == 0) {
            Log::Error("Could not find required transforms, please assign manually.", Name());
            return;
        }
        parent = parent->GetChild(0);
        *link = parent;
    }
}

bool SimpleIKSolver::ChainComplete() const {
    return pivot && upper && lower && effector && tip;
}

void SimpleIKSolver::Calibrate() {
    if (!ChainComplete())
        return;
    upperLength = Vec::Distance(lower->Position(), upper->Position());
    lowerLength = Vec::Distance(effector->Position(), lower->Position());
    effectorLength = Vec::Distance(tip->Position(), effector->Position());
    pivotLength = Vec::Distance(upper->Position(), pivot->Position());
}

void SimpleIKSolver::Awake() {
    // A solver added without its chain (in code, before Reset) waits for it; a template that
    // leaves a link out is broken content.
    if (!ChainComplete()) {
        if (pivot || upper || lower || effector || tip)
            Log::Error("leg chain is incomplete (pivot, upper, lower, effector, tip)", Name());
        return;
    }
    // A chain completed after Awake needs its own Calibrate call: with lengths still 0, both
    // angles in Solve are NaN and the leg stays straight.
    Calibrate();
    target = effector->Position();
}

void SimpleIKSolver::LateUpdate() {
    if (!ChainComplete())
        return;
    const Vector3 p = GetTransform()->Position();
    effectorTarget = 2.0f * p - target;
    tipTarget = 2.0f * p - target + normal * effectorLength;
    Solve();
}

void SimpleIKSolver::Solve() {
    if (!ChainComplete())
        return;
    pivot->SetRotation(Quat::LookRotation(effectorTarget - pivot->Position(), Vector3(0, 0, 1)));

    // Measured after the pivot has turned, because that turn can move the hip joint.
    const float d = Vec::Distance(effectorTarget, upper->Position());
    const float a = upperLength;
    const float b = lowerLength;
    // With a = b = d = 1 both cosines are 0.5, so hip and inner knee angle are 60 degrees (hip
    // stays in radians here). The hip turns by -60 and the knee by 180 - 60 = 120. At d = 3 the
    // knee cosine is -3.5 and acos gives NaN.
    const float hip = std::acos((a * a + d * d - b * b) / (a * 2.0f * d));
    const float knee = std::acos((a * a + b * b - d * d) / (2.0f * a * b)) * Mathf::Rad2Deg;

    // Out of reach (too far, too near, or a segment of length 0): the leg hangs straight. A
    // target exactly on the hip leaves the hip angle undefined too; that is straight as well.
    if (std::isnan(knee) || std::isnan(hip)) {
        upper->SetLocalRotation(Quat::Identity());
        lower->SetLocalRotation(Quat::Identity());
    } else {
        const Vector3 axis = m_reverseKnees ? m_kneeAxis : -m_kneeAxis;
        upper->SetLocalRotation(Quat::AngleAxis(hip * -Mathf::Rad2Deg, axis));
        lower->SetLocalRotation(Quat::AngleAxis(180.0f - knee, axis));
    }

    // Must come last: the foot's position depends on the hip and knee rotations set above.
    effector->SetRotation(Quat::LookRotation(tipTarget - effector->Position()));
}

void SimpleIKSolver::SetBodyDirection(float direction) {
    // Heading 0 gives the axis (0, 1, 0) and 90 gives (-1, 0, 0), at unit length.
    const float r = direction * -Mathf::Deg2Rad;
    m_kneeAxis = Vector3(std::sin(r), std::cos(r), 0.0f);
}
