/*
 * Five interpolators hold the camera's state: three for the follow offset, two for skew and tilt.
 * The public methods mostly set their goals, and Update advances them each frame and writes the
 * results to the virtual camera and the real one. m_firstPositioningDone decides how an offset is
 * taken: while it is false, MoveToCameraOffset snaps and raises it; afterwards it glides. Awake
 * must read the scene's own offset before anything writes a new one, since returning, resetting
 * and snapping all rely on it.
 */
#include "game/camera/CameraController.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/common/Utils.h"
#include "game/racer/LegLengthTables.h"

using namespace engine;

namespace {
// The three tables are read in parallel against LegLengthTables::KEYS, so entry n of each belongs
// to the same leg length. The offset runs from (61, 35, -52) to (84, 104, -87); from the sixth
// entry on, x and z stay put and only the height changes.
constexpr LegLengthTables::Table OFFSET_X{61, 61, 64, 78, 80, 84, 84, 84, 84};
constexpr LegLengthTables::Table OFFSET_Y{35, 35, 35, 35, 44, 60, 73, 104, 104};
constexpr LegLengthTables::Table OFFSET_Z{-52, -52, -62, -71, -76, -87, -87, -87, -87};
}  // namespace

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
    ENGINE_FIELD(t, m_animatorOffset);
    ENGINE_FIELD(t, m_camera);
    ENGINE_FIELD(t, m_cameraEulerAngles);
    ENGINE_FIELD(t, m_virtualCamera);
    t.Method("PlayAnimation", &CameraController::PlayAnimation);
    t.Method("ResetCamera", &CameraController::ResetCamera);
}

CameraController::~CameraController() = default;

void CameraController::Awake() {
    s_instance = Ref<CameraController>(this);
    xInterpolator.SetAcceleration(CAMPOS_ACCELERATION);
    yInterpolator.SetAcceleration(CAMPOS_ACCELERATION);
    zInterpolator.SetAcceleration(CAMPOS_ACCELERATION);
    skewInterpolator.SetAcceleration(SKEW_ACCELERATION);
    tiltInterpolator.SetAcceleration(TILT_ACCELERATION);
    if (!m_virtualCamera)
        Log::Error("m_virtualCamera is not set: the camera cannot follow", Name());
    if (!m_camera)
        Log::Error("m_camera is not set: no skew, tilt or roll", Name());
    // The order matters: the move below overwrites the virtual camera's offset. As the first
    // positioning it snaps, which also lets Update start working.
    GetOriginalCameraOffset();
    MoveToCameraOffset(m_originalCameraOffset);
}

void CameraController::Start() {
    m_animator = GetGameObject()->GetComponent<Animator>();
}

void CameraController::Update() {
    if (!m_firstPositioningDone)
        return;
    float dt = Time::DeltaTime();
    Vector3 offset{xInterpolator.Update(dt), yInterpolator.Update(dt), zInterpolator.Update(dt)};
    // The clip's offset is added only to the written value, never to the interpolators, so it does
    // not build up from frame to frame.
    SetCameraOffset(offset + m_animatorOffset);
    float skew = skewInterpolator.Update(dt);
    float tilt = tiltInterpolator.Update(dt);
    if (Camera* camera = m_camera.Get())
        camera->GetTransform()->SetLocalRotation(Quat::Euler(tilt, skew, m_cameraEulerAngles.z));
}

void CameraController::PlayAnimation(const std::string& name) {
    // m_animator is filled in Start, so a call made earlier looks the Animator up itself.
    Animator* animator = m_animator ? m_animator.Get() : GetGameObject()->GetComponent<Animator>();
    if (!animator) {
        Log::Error("no Animator beside the camera controller for \"" + name + "\"", Name());
        return;
    }
    animator->Play(name, -1, 0.0f);
}

void CameraController::SetTarget(Transform* target) {
    Log::Info("camera SetTarget", Name());
    if (VirtualCamera* vcam = m_virtualCamera.Get()) {
        vcam->SetFollow(target);
        vcam->SetLookAt(target);
        vcam->SnapToTarget();  // a new racer: cut to it rather than sweep across the course
    }
}

void CameraController::SetCameraOffset(const Vector3& offset) {
    if (VirtualCamera* vcam = m_virtualCamera.Get())
        vcam->SetFollowOffset(offset);
}

void CameraController::GetOriginalCameraOffset() {
    if (VirtualCamera* vcam = m_virtualCamera.Get())
        m_originalCameraOffset = vcam->FollowOffset();
}

// When gliding, this only sets new goals and Update does the writing. When snapping, it writes at
// once and places the interpolators on the same spot, so the next Update does not pull the camera
// elsewhere.
void CameraController::MoveToCameraOffset(const Vector3& offset) {
    if (m_firstPositioningDone) {
        xInterpolator.MoveTo(offset.x);
        yInterpolator.MoveTo(offset.y);
        zInterpolator.MoveTo(offset.z);
        return;
    }
    SetCameraOffset(offset);
    xInterpolator.Init(offset.x);
    yInterpolator.Init(offset.y);
    zInterpolator.Init(offset.z);
    m_firstPositioningDone = true;
}

void CameraController::MoveToOriginalPosition() {
    MoveToCameraOffset(m_originalCameraOffset);
}

void CameraController::SetSkewForStartScreen() {
    skewInterpolator.Init(START_SCREEN_SKEW);
    tiltInterpolator.Init(START_SCREEN_TILT);
}

// From the start-screen pose this turns the camera by 4.5 degrees of skew and 6 degrees of tilt;
// the follow offset is not touched.
void CameraController::MoveSkewForGame() {
    skewInterpolator.MoveTo(IN_GAME_SKEW);
    tiltInterpolator.MoveTo(IN_GAME_TILT);
}

Vector3 CameraController::OffsetForLegLength(float legLength) {
    return {Utils::EvaluateLerpCurve(LegLengthTables::KEYS, OFFSET_X, legLength),
            Utils::EvaluateLerpCurve(LegLengthTables::KEYS, OFFSET_Y, legLength),
            Utils::EvaluateLerpCurve(LegLengthTables::KEYS, OFFSET_Z, legLength)};
}

void CameraController::SetCameraOffsetFromLegLength(float legLength) {
    MoveToCameraOffset(OffsetForLegLength(legLength));
    Log::Info("SetCameraOffsetFromLegLength " + std::to_string(legLength), Name());
}

void CameraController::ResetCamera() {
    // Lowering the flag is what makes the move below snap instead of glide.
    m_firstPositioningDone = false;
    MoveToCameraOffset(m_originalCameraOffset);
}

// Keeps the distance and height the offset is heading for but takes its horizontal direction from
// the scene's offset. With a goal of (80, 60, -60) and a scene offset of x 30 and z -40, back is
// 100 and own is 50, giving (60, 60, -80).
void CameraController::SnapBehindTarget() {
    // Where the offset is heading, as far back and as high, but turned as the scene's own
    // offset is: looking straight along the course.
    auto goal = [](const AGInterpolator& i) { return i.Moving() ? i.Destination() : i.Position(); };
    // Destinations are used for axes still gliding, so a snap in mid-glide lands where the glide
    // would have ended.
    Vector3 offset{goal(xInterpolator), goal(yInterpolator), goal(zInterpolator)};
    const float back = std::hypot(offset.x, offset.z);
    const float own = std::hypot(m_originalCameraOffset.x, m_originalCameraOffset.z);
    // A scene offset with no horizontal part has no direction to copy and would divide by zero;
    // the goal's own direction then stays.
    if (own > 1e-4f) {
        offset.x = m_originalCameraOffset.x * back / own;
        offset.z = m_originalCameraOffset.z * back / own;
    }
    m_firstPositioningDone = false;
    MoveToCameraOffset(offset);
    // MoveToCameraOffset wrote the offset without the clip's part. It is written again in full
    // before SnapToTarget, so the cut uses the same sum as Update.
    SetCameraOffset(offset + m_animatorOffset);
    if (VirtualCamera* vcam = m_virtualCamera.Get())
        vcam->SnapToTarget();
}

ENGINE_REGISTER_COMPONENT(CameraController);
