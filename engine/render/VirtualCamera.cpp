/*
 * Chooses the live rig and moves it towards its follow and look-at targets. Enabled rigs sit in
 * one shared list, from which Live picks by priority and then by enable order. UpdateState works
 * in a fixed order: damped follow position, confiner, aim from the confined position, then storing
 * the pose. The stored pose is where the next frame's damping starts, and clearing m_hasState
 * makes that frame jump to the goal instead.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/render/CameraConfiner.h"
#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// ln(100): after one damping time 1% of the gap is left.
constexpr float DAMPING_RATE = 4.60517f;
// Grows with each enable, so among rigs of equal priority the larger number is the one enabled
// last.
uint64_t s_enableCounter = 0;

detail::LiveList<VirtualCamera>& Rigs() {
    static detail::LiveList<VirtualCamera> s;
    return s;
}

// Fraction of the remaining gap closed this frame; frame-rate independent.
float Closing(float dampingSeconds, float dt) {
    // No damping closes the whole gap at once and keeps the division below away from zero.
    if (dampingSeconds <= 0.0f || dt <= 0.0f)
        return 1.0f;
    // With damping 1 s and dt 0.5 s this is 1 - exp(-2.303) = 0.9; two such steps leave 0.1 * 0.1
    // = 1% of the gap, the same as a single 1 s step.
    return 1.0f - std::exp(-DAMPING_RATE * dt / dampingSeconds);
}
}  // namespace

ENGINE_REGISTER_COMPONENT(VirtualCamera);

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    ENGINE_FIELD(t, m_follow)
        .Field("m_lookAt", &VirtualCamera::m_lookAt)
        .Field("m_priority", &VirtualCamera::m_priority)
        .Field("m_followOffset", &VirtualCamera::m_followOffset)
        .Field("m_damping", &VirtualCamera::m_damping)
        .Field("m_bindingMode", &VirtualCamera::m_bindingMode)
        .Field("m_lookAtDamping", &VirtualCamera::m_lookAtDamping)
        .Field("m_fieldOfView", &VirtualCamera::m_fieldOfView)
        .Field("m_confiner", &VirtualCamera::m_confiner);
    t.Method("SnapToTarget", &VirtualCamera::SnapToTarget);
}

void VirtualCamera::OnEnable() {
    m_enableOrder = ++s_enableCounter;
    m_hasState = false;  // a rig switched on cuts to its goal
    Rigs().Add(this);
}

void VirtualCamera::OnDisable() {
    Rigs().Remove(this);
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Rigs().Items()) {
        if (!best || v->m_priority > best->m_priority ||
            (v->m_priority == best->m_priority && v->m_enableOrder > best->m_enableOrder)) {
            best = v;
        }
    }
    return best;
}

Quaternion VirtualCamera::BindingRotation(const Transform& target) const {
    switch (m_bindingMode) {
        case FollowBinding::WorldSpace:
            return Quat::Identity();
        case FollowBinding::LockToTargetWithWorldUp: {
            // Dropping y leaves only the heading. A target facing straight up or down has none, so
            // world axes are used rather than normalising a zero vector.
            Vector3 f = target.Forward();
            f.y = 0.0f;
            return Vec::SqrMagnitude(f) > 1e-8f ? Quat::LookRotation(f) : Quat::Identity();
        }
        case FollowBinding::LockToTarget:
            return target.Rotation();
    }
    return Quat::Identity();
}

void VirtualCamera::UpdateState(float dt) {
    Transform* self = GetTransform();
    Vector3 position = self->Position();
    if (Transform* follow = m_follow.Get()) {
        const Quaternion frame = BindingRotation(*follow);
        const Vector3 goal = follow->Position() + frame * m_followOffset;
        if (!m_hasState) {
            position = goal;
        } else {
            // Damp each axis of the binding frame on its own, as designers tune them.
            const Quaternion inv = Quat::Inverse(frame);
            // The gap is turned into the binding frame, scaled per axis and turned back. Damping
            // of (0, 1, 0) thus follows sideways and in depth at once while height lags.
            Vector3 gap = inv * (goal - m_statePosition);
            gap.x *= Closing(m_damping.x, dt);
            gap.y *= Closing(m_damping.y, dt);
            gap.z *= Closing(m_damping.z, dt);
            position = m_statePosition + frame * gap;
        }
    }
    // Confining comes before aiming, so the rotation fits the place where the camera really ends
    // up.
    if (CameraConfiner* confiner = m_confiner.Get(); confiner && confiner->IsActiveAndEnabled()) {
        position = confiner->Confine(position);
    }
    Quaternion rotation = self->Rotation();
    if (Transform* target = m_lookAt.Get()) {
        const Vector3 toTarget = target->Position() - position;
        // A target at the camera's own position gives no direction to look in; the rig then keeps
        // its transform's rotation.
        if (Vec::SqrMagnitude(toTarget) > 1e-10f) {
            const Quaternion goal = Quat::LookRotation(toTarget);
            rotation = m_hasState ? Quat::Slerp(m_stateRotation, goal, Closing(m_lookAtDamping, dt))
                                  : goal;
        }
    }
    m_statePosition = position;
    m_stateRotation = rotation;
    m_hasState = true;
    self->SetPositionAndRotation(position, rotation);
}

}  // namespace engine
