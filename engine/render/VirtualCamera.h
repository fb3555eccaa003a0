#pragma once
// A virtual camera: a camera rig that follows a target at a follow offset and aims at a look-at
// target. After every frame the live virtual camera (highest priority; the last enabled among
// equals) computes its pose and writes it to the camera it drives (the CameraBrain's transform,
// else the main camera's). The follow body is part of the component: FollowOffset, per-axis
// damping and the frame the offset is measured in.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class CameraConfiner;

/// The frame the follow offset is measured in.
enum class FollowBinding {
    WorldSpace,               ///< world axes: the camera does not swing when the target turns
    LockToTargetWithWorldUp,  ///< the target's heading (yaw only)
    LockToTarget,             ///< the target's full rotation
};

/// A virtual camera component.
class VirtualCamera : public Component {
public:
    Ref<Transform> m_follow;  ///< the body holds the camera at the follow offset from it
    Ref<Transform> m_lookAt;  ///< the camera aims at it (none: the rig's own rotation)
    int m_priority = 10;
    Vector3 m_followOffset{0, 5, -10};  ///< world units, in the binding frame
    Vector3 m_damping{0, 0, 0};         ///< seconds to close most (99%) of a gap, per binding axis
    FollowBinding m_bindingMode = FollowBinding::WorldSpace;
    float m_lookAtDamping = 0.0f;    ///< seconds to turn most of the way to the target
    float m_fieldOfView = 0.0f;      ///< degrees; 0 leaves the driven camera's own
    Ref<CameraConfiner> m_confiner;  ///< while on, the camera stays inside it

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<VirtualCamera>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();

    /// The follow target.
    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    /// The look-at target.
    Transform* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* target) { m_lookAt = target; }
    /// The body's follow offset.
    const Vector3& FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& offset) { m_followOffset = offset; }
    /// Makes the next update jump to its goal with no damping (after a respawn or a cut).
    void SnapToTarget() { m_hasState = false; }

    /// The live virtual camera, or nullptr.
    static VirtualCamera* Live();
    /// Moves the rig one frame towards its goal and writes its own transform.
    void UpdateState(float dt);
    /// The pose computed by the last UpdateState.
    const Vector3& StatePosition() const { return m_statePosition; }
    const Quaternion& StateRotation() const { return m_stateRotation; }

private:
    Quaternion BindingRotation(const Transform& target) const;

    bool m_hasState = false;
    Vector3 m_statePosition{0, 0, 0};
    Quaternion m_stateRotation{1, 0, 0, 0};
    uint64_t m_enableOrder = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FollowBinding, "WorldSpace", "LockToTargetWithWorldUp", "LockToTarget");
