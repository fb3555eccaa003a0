#pragma once
// Designer-drawn curves: keyframes with in and out tangents, Hermite between keys, the end
// values held outside the keys.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// One key of a curve.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at the key (value per second); infinite = step
    float outTangent = 0.0f;  ///< slope leaving the key
};

/// A function of one float drawn by a designer.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A constant curve.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// Ease in and out between two keys (zero tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// Value at time t: Hermite between keys, held before the first and after the last; 0 with no
    /// keys.
    float Evaluate(float t) const;
    /// Adds a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return int(m_keys.size()); }
    /// Time of the last key minus time of the first (0 with fewer than two keys).
    float Duration() const;

    /// Reads {"keys": [[time, value, inTangent, outTangent], ...]} or a bare array of keys;
    /// a key may also be {"time":…, "value":…, "in":…, "out":…}. Sets error and returns false on
    /// bad data.
    static bool FromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error);
    static nlohmann::json ToJson(const AnimationCurve& curve);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
