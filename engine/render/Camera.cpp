/*
 * Keeps the list of enabled cameras and does the view arithmetic for each. OnEnable and OnDisable
 * maintain the list that Main and AllCameras read. The viewport in pixels gives the aspect, the
 * aspect may widen the field of view, and both feed the projection used for converting points and
 * rays. View packs the same field of view with the transform and clear settings for the renderer.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/detail/LiveList.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
detail::LiveList<Camera>& Cameras() {
    // Built on first use, so it exists whenever the first camera is enabled.
    static detail::LiveList<Camera> s;
    return s;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    ENGINE_FIELD(t, m_fieldOfView)
        .Field("m_nearClipPlane", &Camera::m_nearClipPlane)
        .Field("m_farClipPlane", &Camera::m_farClipPlane)
        .Field("m_rect", &Camera::m_rect)
        .Field("m_clearFlags", &Camera::m_clearFlags)
        .Field("m_backgroundColor", &Camera::m_backgroundColor)
        .Field("m_cullingMask", &Camera::m_cullingMask)
        .Field("m_depth", &Camera::m_depth);
}

void Camera::OnEnable() {
    Cameras().Add(this);
}
void Camera::OnDisable() {
    Cameras().Remove(this);
}

Camera* Camera::Main() {
    std::vector<Camera*> all = Cameras().Items();
    for (Camera* c : all) {
        if (c->CompareTag("MainCamera"))
            return c;
    }
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::AllCameras() {
    return Cameras().Items();
}

Vector4 Camera::PixelRect() const {
    Vector2 screen = Input::ScreenSize();
    // On a 1920 by 1080 screen a rect of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080).
    return {m_rect.x * screen.x, m_rect.y * screen.y, m_rect.z * screen.x, m_rect.w * screen.y};
}

float Camera::Aspect() const {
    Vector4 r = PixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

float Camera::EffectiveFieldOfView() const {
    const float fov = Mathf::Clamp(m_fieldOfView, 1.0f, 179.0f);
    const float aspect = Aspect();
    if (m_keepWidthOfAspect <= 0.0f || aspect <= 0.0f || aspect >= m_keepWidthOfAspect)
        return fov;
    // Scales the half height so that half height times aspect, the half width, stays constant.
    // With 60 degrees, a kept aspect of 2 and an actual one of 1, tan 30 = 0.577 doubles to 1.155,
    // which gives about 98 degrees.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad) * m_keepWidthOfAspect / aspect;
    return Mathf::Clamp(2.0f * std::atan(halfHeight) * Mathf::Rad2Deg, 1.0f, 179.0f);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    return ViewMath::ViewMatrix(GetTransform()->Position(), GetTransform()->Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    return ViewMath::Perspective(EffectiveFieldOfView(), Aspect(), m_nearClipPlane, m_farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // The view matrix stands on the right because it is applied to the point first.
    return ViewMath::WorldToScreen(ProjectionMatrix() * WorldToCameraMatrix(), PixelRect(), world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 r = PixelRect();
    Vector3 s = WorldToScreenPoint(world);
    // Takes off the rectangle's origin before dividing: pixel 1440 in a viewport starting at 960
    // and 960 wide gives 0.5. An empty side gives 0.
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewMath::ScreenPointToRay(ProjectionMatrix() * WorldToCameraMatrix(), PixelRect(),
                                      screen);
}

RenderView Camera::View() const {
    RenderView v;
    v.position = GetTransform()->Position();
    v.rotation = GetTransform()->Rotation();
    v.fieldOfView = EffectiveFieldOfView();
    v.nearClip = std::max(m_nearClipPlane, 0.001f);
    // Keeps the depth range from being empty: near and far both at 0 become 0.001 and 0.011.
    v.farClip = std::max(m_farClipPlane, v.nearClip + 0.01f);
    v.viewport = m_rect;
    v.clearFlags = m_clearFlags;
    v.background = m_backgroundColor;
    v.cullingMask = static_cast<uint32_t>(m_cullingMask);
    // The order is kept as an integer in thousandths, so 0.5 becomes 500 and cameras closer
    // together than 0.001 may tie.
    v.depth = static_cast<int>(m_depth * 1000.0f);
    return v;
}

}  // namespace engine
