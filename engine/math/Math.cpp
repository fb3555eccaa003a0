/*
 * Implements the scalar, vector, colour and quaternion helpers and the name hash declared in the
 * header. The functions keep no state, so they can be called in any order. Interpolations funnel
 * through Clamp01 unless marked unclamped, and angle wrapping is built on Repeat, which
 * DeltaAngle, LerpAngle and ToEuler share. Degenerate input such as a zero axis, zero direction or
 * equal range ends takes an explicit fallback instead of reaching a division by zero.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t);
}

namespace Mathf {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works with the ends reversed: InverseLerp(10, 0, 4) is (4 − 10) / (0 − 10) = 0.6. Equal
// ends would divide by zero, hence the early return.
float InverseLerp(float a, float b, float v) {
    if (a == b)
        return 0.0f;
    return Clamp01((v - a) / (b - a));
}
float FMod(float a, float b) {
    return std::fmod(a, b);
}
float Repeat(float t, float length) {
    if (length == 0.0f)
        return 0.0f;
    // floor rounds towards minus infinity, so a negative t wraps upwards: for t = −1 and length 3
    // it gives −1, and −1 + 3 = 2. The clamp absorbs rounding error at both ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Wraps over twice the length, then folds the second half back: for t = 4 and length 3, 3 − |4 −
// 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
float MoveTowards(float current, float target, float maxDelta) {
    // Snapping to the target when it is within reach prevents overshooting and oscillating around
    // it.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference −340 wraps to 20; from 10 to 350 it is 340, which the next
    // step turns into −20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace Mathf

namespace Vec {
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    // The zero test still matters when maxDistance is negative: the first test then fails for m =
    // 0 and the division below would produce NaN.
    if (m <= maxDistance || m == 0.0f)
        return target;
    return current + d / m * maxDistance;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The axis only chooses the sign; the size is the plain angle between the vectors. Opposite
    // vectors have a zero cross product and so give +180.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = SqrMagnitude(n);
    if (sq < Mathf::Epsilon)
        return v;
    // Dividing by the squared length means n need not be a unit vector.
    return v - n * (Dot(v, n) / sq);
}
Vector3 Project(const Vector3& v, const Vector3& onto) {
    float sq = SqrMagnitude(onto);
    if (sq < Mathf::Epsilon)
        return Vector3(0.0f);
    return onto * (Dot(v, onto) / sq);
}
Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
}  // namespace Vec

namespace Quat {
Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // A quaternion product applies its rightmost factor first. ToEuler reads its matrix entries
    // assuming exactly this order, so the two must change together.
    return qy * qx * qz;
}
Quaternion Euler(const Vector3& d) {
    return Euler(d.x, d.y, d.z);
}

Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(Normalize(q));  // column-major: m[col][row]
    auto R = [&](int row, int col) { return m[col][row]; };
    // For this rotation order the entry at row 1, column 2 is −sin x. The clamp keeps rounding
    // from making asin return NaN.
    float sx = Mathf::Clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // With x at ±90 degrees, y and z turn about the same line and only their combination is
        // defined. z is set to 0 and y carries the whole turn: (90, 30, 10) comes back as (90, 20,
        // 0).
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f);
        // A tiny negative angle plus 360 rounds to exactly 360 in float, so it is folded to 0 to
        // stay below 360.
        return d >= 360.0f ? 0.0f : d;
    };
    return Vector3(wrap(x), wrap(y), wrap(z));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec::Normalized(axis);
    if (Vec::SqrMagnitude(n) == 0.0f)
        return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Vec::Normalized(forward);
    if (Vec::SqrMagnitude(z) == 0.0f)
        return Identity();
    Vector3 x = Vec::Cross(up, z);
    if (Vec::SqrMagnitude(x) < 1e-12f) {
        // forward is parallel to up: pick any perpendicular right vector.
        x = Vec::Cross(std::fabs(z.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), z);
    }
    x = Vec::Normalized(x);
    // y is rebuilt from z and x, because the given up need not be perpendicular to forward and the
    // matrix must be orthonormal.
    Vector3 y = Vec::Cross(z, x);
    glm::mat3 m(x, y, z);
    return Normalize(glm::quat_cast(m));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return Normalize(glm::slerp(a, b, t));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and −q are the same rotation; flipping one when the dot product is negative blends along
    // the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                                a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = Vec::Normalized(from), t = Vec::Normalized(to);
    if (Vec::SqrMagnitude(f) == 0.0f || Vec::SqrMagnitude(t) == 0.0f)
        return Identity();
    float d = Vec::Dot(f, t);
    // For opposite directions the cross product vanishes and gives no axis, so a half turn about
    // some perpendicular is used. Crossing with X fails when f itself lies along X, hence the
    // second try with Y.
    if (d < -0.999999f) {
        Vector3 axis = Vec::Cross(Vector3(1, 0, 0), f);
        if (Vec::SqrMagnitude(axis) < 1e-6f)
            axis = Vec::Cross(Vector3(0, 1, 0), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vec::Cross(f, t);
    // Normalising (1 + cos, cross) gives the half-angle quaternion without trigonometry: at 90
    // degrees w is 1 / √2, the cosine of 45.
    Quaternion q(1.0f + d, axis.x, axis.y, axis.z);
    return Normalize(q);
}
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(Normalize(a), Normalize(b)));
    d = std::min(d, 1.0f);
    // Near 1 acos is dominated by rounding, so rotations less than about 0.16 degrees apart count
    // as equal, and RotateTowards then snaps to its target.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}
}  // namespace Quat

int32_t HashName(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash of non-ASCII names the same whether char is signed
    // or not; unsigned arithmetic makes the overflow well defined.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace engine
