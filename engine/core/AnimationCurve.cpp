/*
 * Evaluates a curve through time-sorted keys by cubic Hermite interpolation, and converts such
 * curves to and from JSON. Evaluate searches by bisection, so it depends on the order that the
 * constructor establishes by sorting and AddKey keeps by inserting in place. The factories and
 * FromJson build their curves through that constructor. Infinite tangents mark steps, and both
 * JSON directions carry them as strings.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/JsonKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

// The sort is stable, so keys sharing a time keep their given order, which decides the value on
// each side of a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time have no slope; 0 avoids dividing by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}
AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends give a smooth start and stop: from 0 to 1, a quarter of the way
    // in time reaches only 0.15625.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (m_keys.empty())
        return 0.0f;
    // Not-a-number compares false with every key: it is held at the first key like a time
    // before the curve, rather than searched for past the last key.
    if (!(t > m_keys.front().time))
        return m_keys.front().value;
    // With both ends handled, the search below finds a key that is neither the first nor past the
    // last, so `it` and `it - 1` are valid.
    if (t >= m_keys.back().time)
        return m_keys.back().value;
    // First key strictly later than t. When several keys share the time t, `a` is the last of
    // them, so the curve takes that key's value.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f)
        return b.value;
    // A step holds the earlier value until b's time; an infinite tangent must not reach the
    // polynomial.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. Keys (0,
    // 0) and (2, 1) with slopes 0.5 give 0.125 + 0.5 - 0.125 = 0.5 at t = 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Inserts after any keys of the same time: adding time 1 to times 0, 1, 1, 2 returns 3. The index
// is taken first because the insertion can invalidate the iterator.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float v, const Keyframe& k) { return v < k.time; });
    int index = int(it - m_keys.begin());
    m_keys.insert(it, key);
    return index;
}

float AnimationCurve::Duration() const {
    return m_keys.size() < 2 ? 0.0f : m_keys.back().time - m_keys.front().time;
}

// Accepts a bare array of keys or an object holding one under "keys". Keys are gathered aside, so
// `out` is unchanged on failure; an empty array gives an empty curve, which evaluates to 0.
bool AnimationCurve::FromJson(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        if (!j.contains("keys")) {
            error = "curve needs \"keys\"";
            return false;
        }
        keys = &j["keys"];
    }
    if (!keys->is_array()) {
        error = "curve keys must be an array";
        return false;
    }
    std::vector<Keyframe> result;
    for (const auto& k : *keys) {
        Keyframe key;
        // Times and values are finite floats; a tangent may also be "inf" (a step).
        auto num = [&](const nlohmann::json& v, float& dst, bool tangent = false) {
            if (v.is_number()) {
                const double d = v.get<double>();
                // Checked as a double, before narrowing: 1e39 is finite here but does not fit a
                // float.
                if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
                    return false;
                dst = float(d);
                return true;
            }
            if (tangent && v.is_string() && (v == "inf" || v == "-inf")) {
                dst = v == "inf" ? INFINITY : -INFINITY;
                return true;
            }
            return false;
        };
        bool ok = true;
        // Tangents left out keep Keyframe's defaults; a third element alone sets just the in
        // tangent.
        if (k.is_array() && k.size() >= 2 && k.size() <= 4) {
            ok = num(k[0], key.time) && num(k[1], key.value);
            if (k.size() > 2)
                ok = ok && num(k[2], key.inTangent, true);
            if (k.size() > 3)
                ok = ok && num(k[3], key.outTangent, true);
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            ok = num(k["time"], key.time) && num(k["value"], key.value);
            if (k.contains("in"))
                ok = ok && num(k["in"], key.inTangent, true);
            if (k.contains("out"))
                ok = ok && num(k["out"], key.outTangent, true);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "bad curve key " + JsonExcerpt(k) +
                    " (expected [time, value, in, out] of finite numbers)";
            return false;
        }
        result.push_back(key);
    }
    out = AnimationCurve(std::move(result));
    return true;
}

nlohmann::json AnimationCurve::ToJson(const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    // JSON has no infinite numbers, so they are written as the strings that FromJson accepts for
    // tangents.
    auto f = [](float v) -> nlohmann::json {
        if (std::isinf(v))
            return v > 0 ? "inf" : "-inf";
        return v;
    };
    for (const Keyframe& k : curve.m_keys)
        keys.push_back({f(k.time), f(k.value), f(k.inTangent), f(k.outTangent)});
    return {{"keys", keys}};
}

}  // namespace engine
