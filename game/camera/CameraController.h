#pragma once
// The race camera. It drives the scene's virtual camera: the player's racer is its follow and
// look-at target, and its follow offset glides between positions set by the race flow, by the
// course's camera movers and by the controller's own animation clips ("start screen idle",
// "pull out from start", "orbit at finish", which animate m_animatorOffset and the roll in
// m_cameraEulerAngles). The real camera below the rig is yawed (skew) and pitched (tilt)
// between a start-screen pose and an in-game pose.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/AGInterpolator.h"

namespace engine {
class Animator;
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine

/// Follows the player's racer with smooth offset, skew and tilt moves.
class CameraController : public engine::Component {
public:
    static constexpr float CAMPOS_ACCELERATION = 50.0f;  ///< offset, units per second²
    static constexpr float SKEW_ACCELERATION = 10.0f;    ///< degrees per second²
    static constexpr float TILT_ACCELERATION = 3.0f;     ///< degrees per second²
    static constexpr float START_SCREEN_SKEW = 1.0f;     ///< degrees
    static constexpr float IN_GAME_SKEW = 5.5f;          ///< degrees
    static constexpr float START_SCREEN_TILT = -4.0f;    ///< degrees
    static constexpr float IN_GAME_TILT = 2.0f;          ///< degrees

    static void Reflect(engine::TypeBuilder<CameraController>& t);
    ~CameraController() override;

    /// The race camera, or nullptr when none lives.
    static CameraController* Instance() { return s_instance.Get(); }

    /// Plays the named state of the controller's animator from its start.
    void PlayAnimation(const std::string& name);
    /// The racer the camera follows and looks at.
    void SetTarget(engine::Transform* target);
    /// Writes the virtual camera's follow offset at once.
    void SetCameraOffset(const engine::Vector3& offset);
    /// Remembers the virtual camera's current follow offset as the scene's own.
    void GetOriginalCameraOffset();
    /// Glides the follow offset to offset (snaps when no position is held yet).
    void MoveToCameraOffset(const engine::Vector3& offset);
    /// Glides back to the scene's own follow offset.
    void MoveToOriginalPosition();
    /// Snaps skew and tilt to the start-screen pose.
    void SetSkewForStartScreen();
    /// Glides skew and tilt to the in-game pose.
    void MoveSkewForGame();
    /// Glides the offset to the leg-length table's offset for legLength.
    void SetCameraOffsetFromLegLength(float legLength);
    /// Snaps the follow offset back to the scene's own.
    void ResetCamera();
    /// Puts the camera straight behind its target at once, at the scene's own offset, with no
    /// glide from where it was (a racer brought back after a fall).
    void SnapBehindTarget();

    /// The scene's own follow offset.
    const engine::Vector3& OriginalCameraOffset() const { return m_originalCameraOffset; }
    /// Current skew (degrees).
    float Skew() const { return skewInterpolator.Position(); }
    /// Current tilt (degrees).
    float Tilt() const { return tiltInterpolator.Position(); }
    /// The follow offset from the leg-length tables.
    static engine::Vector3 OffsetForLegLength(float legLength);

    void Awake();
    void Start();
    void Update();

    /// Added to the interpolated follow offset every frame (animated by the clips).
    engine::Vector3 m_animatorOffset{0.0f};
    /// The real camera, turned locally by tilt, skew and roll.
    engine::Ref<engine::Camera> m_camera;
    /// Its z is the camera's roll in degrees (animated by the clips).
    engine::Vector3 m_cameraEulerAngles{0.0f};
    /// The virtual camera that follows the racer.
    engine::Ref<engine::VirtualCamera> m_virtualCamera;

private:
    static inline engine::Ref<CameraController> s_instance;
    AGInterpolator xInterpolator, yInterpolator, zInterpolator;
    AGInterpolator skewInterpolator, tiltInterpolator;
    engine::Vector3 m_originalCameraOffset{0.0f};
    engine::Ref<engine::Animator> m_animator;
    bool m_firstPositioningDone = false;
};
