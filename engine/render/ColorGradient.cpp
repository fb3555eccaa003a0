/*
 * Finds a gradient's colour by searching all keys for the nearest one on each side of t, then
 * blending the two.
 */
#include "engine/render/ColorGradient.h"

#include <algorithm>

namespace engine {

Color ColorGradient::Evaluate(float t) const {
    if (m_keys.empty())
        return Color(1, 1, 1, 1);
    // Designers may list keys out of order; evaluation must not depend on it.
    const GradientKey* before = nullptr;
    const GradientKey* after = nullptr;
    for (const GradientKey& k : m_keys) {
        if (k.m_time <= t && (!before || k.m_time >= before->m_time))
            before = &k;
        if (k.m_time >= t && (!after || k.m_time < after->m_time))
            after = &k;
    }
    if (!before)
        return after->m_color;
    if (!after)
        return before->m_color;
    // When t falls exactly on a key, both sides have the same time and the division below would be
    // by zero.
    if (after->m_time <= before->m_time)
        return before->m_color;
    // With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
    return Color::Lerp(before->m_color, after->m_color,
                       (t - before->m_time) / (after->m_time - before->m_time));
}

ColorGradient ColorGradient::Between(const Color& a, const Color& b) {
    ColorGradient g;
    g.m_keys = {{0.0f, a}, {1.0f, b}};
    return g;
}

}  // namespace engine
