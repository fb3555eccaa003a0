#pragma once
// Vectors, quaternions and the float helpers the game uses, over GLM, with the engine's
// conventions: world up is +Y; a rotation of θ degrees about up turns +X into
// (cos θ, 0, −sin θ); Euler angles (degrees) apply z, then x, then y; a look rotation aims +Z.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    /// Component-wise interpolation, t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    /// Colour from 0–255 components.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
// Rounded from the exact ratio: 180.0f / PI in float arithmetic comes out one step low.
inline constexpr float Rad2Deg = float(180.0 / 3.14159265358979323846);
inline constexpr float Epsilon = 1.17549435e-38f;

/// Value clamped to [lo, hi].
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
/// Value clamped to [0, 1].
float Clamp01(float v);
/// a + (b − a)·t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b − a)·t, t unclamped.
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float v);
/// Floating remainder carrying the dividend's sign (C fmod): FMod(−1, 3) = −1.
float FMod(float a, float b);
/// t wrapped into [0, length): Repeat(−1, 3) = 2.
float Repeat(float t, float length);
/// t bounced between 0 and length.
float PingPong(float t, float length);
/// True when a and b are equal within a relative tolerance (and a tiny absolute one).
bool Approximately(float a, float b);
/// 1 for v ≥ 0, −1 otherwise.
float Sign(float v);
/// current moved towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (−180, 180].
float DeltaAngle(float current, float target);
/// Angle interpolation along the shortest way, degrees, t clamped.
float LerpAngle(float a, float b, float t);
/// Smooth Hermite step between 0 and 1 for t in [0, 1].
float SmoothStep(float from, float to, float t);
}  // namespace Mathf

namespace Vec {
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};

// The small ones below run in every leg's solve, every ray and every pose: they are inline.
/// Length of v.
inline float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
inline float Magnitude(const Vector2& v) {
    return std::sqrt(glm::dot(v, v));
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
/// v scaled to length 1; a vector too short to normalise (length ≤ 1e-5) gives zero.
inline Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector2(0.0f);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
/// Interpolation with t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
/// current moved towards target by at most maxDistance.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// v shortened to at most maxLength.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
/// Unsigned angle between two directions, degrees in [0, 180].
float Angle(const Vector3& from, const Vector3& to);
/// Angle from `from` to `to` about axis, degrees in (−180, 180].
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// v with its component along the plane normal removed.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// v projected onto direction onto.
Vector3 Project(const Vector3& v, const Vector3& onto);
/// Component-wise product.
Vector3 Scale(const Vector3& a, const Vector3& b);
}  // namespace Vec

namespace Quat {
/// The identity rotation.
Quaternion Identity();
/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of Euler).
Vector3 ToEuler(const Quaternion& q);
/// Rotation of angle degrees about axis (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +Z points along forward and whose +Y is as close to up as possible.
/// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::Up);
/// Spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation, t clamped.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotation turning direction from into direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Angle between two rotations, degrees.
float Angle(const Quaternion& a, const Quaternion& b);
/// from rotated towards to by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// The three below run on every transform write and read-back, so they are inline.
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
/// v rotated by q.
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}
/// q scaled back to unit length (identity if degenerate).
inline Quaternion Normalize(const Quaternion& q) {
    const float l = std::sqrt(glm::dot(q, q));
    if (l < 1e-12f)
        return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const float inv = 1.0f / l;
    return Quaternion(q.w * inv, q.x * inv, q.y * inv, q.z * inv);
}
}  // namespace Quat

/// Stable 32-bit hash of a name (FNV-1a), used for animation state names and other keys.
int32_t HashName(std::string_view name);

}  // namespace engine
