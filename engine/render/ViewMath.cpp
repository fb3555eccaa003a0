/*
 * Builds the view and projection matrices and converts points between world space and screen
 * pixels. The two projections map depth to -1..1, and ScreenPointToRay relies on that range when
 * it unprojects a pixel, so the conventions must change together.
 */
#include "engine/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ViewMath {

Matrix4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
    Matrix4 world = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

// LH makes +Z the forward axis; NO sends the near plane to -1 and the far plane to 1.
Matrix4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect, nearClip, farClip);
}

Matrix4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Vector3 WorldToScreen(const Matrix4& viewProjection, const Vector4& pixelRect,
                      const Vector3& world) {
    Vector4 clip = viewProjection * Vector4(world, 1.0f);
    float w = clip.w;
    // A point level with the camera has w near 0; the floor keeps the division finite, while the
    // returned z still carries the real clip.w.
    if (std::fabs(w) < 1e-6f)
        w = 1e-6f;
    Vector3 ndc = Vector3(clip) / w;
    // For a perspective matrix clip.w is the distance along the view axis.
    return {pixelRect.x + (ndc.x * 0.5f + 0.5f) * pixelRect.z,
            pixelRect.y + (ndc.y * 0.5f + 0.5f) * pixelRect.w, clip.w};
}

// Unprojects the pixel on the near and far planes and joins the two points, so the ray starts on
// the near plane, not at the camera. On a 540 pixel wide rectangle at 0, screen.x 270 gives x = 0,
// the middle.
Ray ScreenPointToRay(const Matrix4& viewProjection, const Vector4& pixelRect,
                     const Vector2& screen) {
    Matrix4 inv = glm::inverse(viewProjection);
    float x = (screen.x - pixelRect.x) / pixelRect.z * 2.0f - 1.0f;
    float y = (screen.y - pixelRect.y) / pixelRect.w * 2.0f - 1.0f;
    Vector4 nearH = inv * Vector4(x, y, -1.0f, 1.0f);
    Vector4 farH = inv * Vector4(x, y, 1.0f, 1.0f);
    Vector3 nearP = Vector3(nearH) / nearH.w;
    Vector3 farP = Vector3(farH) / farH.w;
    return {nearP, Vec::Normalized(farP - nearP)};
}

}  // namespace engine::ViewMath
