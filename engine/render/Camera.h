#pragma once
// A camera: what part of the scene is drawn where on the screen. It looks along its object's
// +Z with up +Y (left-handed: its right is +X, so looking along world +X its right is world −Z).
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/ViewMath.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

/// A perspective camera component.
class Camera : public Component {
public:
    float m_fieldOfView = 60.0f;   ///< vertical, degrees
    float m_nearClipPlane = 0.3f;  ///< world units
    float m_farClipPlane = 1000.0f;
    Vector4 m_rect{0, 0, 1, 1};  ///< viewport x, y, width, height as fractions of the screen
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor = Color::Bytes(49, 77, 121);  ///< the SolidColor clear
    int m_cullingMask = -1;                               ///< layer bits drawn (−1: every layer)
    float m_depth = 0.0f;                                 ///< cameras draw in ascending depth
    /// When > 0: on a viewport narrower than this width over height the vertical field of view
    /// widens so the picture keeps the width it has at this aspect (a tall phone sees more
    /// above and below instead of losing the sides).
    float m_keepWidthOfAspect = 0.0f;

    /// The designer fields, for scene files, copies and animation.
    static void Reflect(TypeBuilder<Camera>& t);
    /// Joins (OnEnable) and leaves (OnDisable) the renderer's list of live ones.
    void OnEnable();
    void OnDisable();

    /// The camera tagged "MainCamera" (else the first enabled one), or nullptr.
    static Camera* Main();
    /// Every enabled camera on an active object, in enabling order.
    static std::vector<Camera*> AllCameras();

    /// The viewport on the screen in pixels: x, y (from the bottom-left), width, height.
    Vector4 PixelRect() const;
    /// Width over height of the viewport.
    float Aspect() const;
    /// The vertical field of view drawn with: m_fieldOfView, widened as m_keepWidthOfAspect asks.
    float EffectiveFieldOfView() const;
    /// World to camera space.
    Matrix4 WorldToCameraMatrix() const;
    /// Camera space to clip space.
    Matrix4 ProjectionMatrix() const;
    /// Screen pixels (origin bottom-left) of a world point; z is its distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport fractions (0..1 across the camera's rectangle) of a world point; z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Ray from the camera through a screen point in pixels.
    Ray ScreenPointToRay(const Vector2& screen) const;
    /// This camera's view for the renderer.
    RenderView View() const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing");
