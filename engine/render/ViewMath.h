#pragma once
// The engine's view and projection matrices. The world is left-handed: a camera looks along its
// +Z with up +Y and its right is +X, so a camera looking along world +X has its right towards
// world −Z. With these matrices front faces (clockwise seen from outside) wind clockwise on
// screen.
#include "engine/math/Math.h"

namespace engine {

/// A ray in world space.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  ///< unit length
    /// The point at distance along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Matrix helpers shared by the renderer, cameras and tests.
namespace ViewMath {
/// World to camera space for a camera at position with rotation.
Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation);
/// Camera space to clip space: vertical field of view in degrees, aspect width over height.
Matrix4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
/// Camera space to clip space for a box of half-size halfWidth × halfHeight (shadow maps).
Matrix4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
/// Screen point (pixels, origin bottom-left, z = distance along the view axis) of a world point
/// seen through viewProjection on a viewport of the given pixel rectangle.
Vector3 WorldToScreen(const Matrix4& viewProjection, const Vector4& pixelRect,
                      const Vector3& world);
/// Ray from the camera through a screen point (pixels, origin bottom-left).
Ray ScreenPointToRay(const Matrix4& viewProjection, const Vector4& pixelRect,
                     const Vector2& screen);
}  // namespace ViewMath

}  // namespace engine
