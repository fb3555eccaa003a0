/*
 * Turns the times between displayed frames into a render scale, with one decision per full window.
 * The window's median is judged late, on time or in between: late cuts the scale at once, a run of
 * on-time windows raises it a step, and in between holds it. A cut also records the scale that
 * failed, which caps later raises until it is forgotten.
 */
#include "engine/render/SceneScaleGovernor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
// Pixels of scene a first frame is drawn with.
constexpr double INITIAL_PIXELS = 1.0e6;
// Each raise adds this much to the scale (about a fifth more pixels).
constexpr float RAISE = 1.1f;
// A lowering takes at least this off, and at most this much.
constexpr float LEAST_CUT = 0.95f, MOST_CUT = 0.6f;
}  // namespace

SceneScaleGovernor::SceneScaleGovernor(float initialScale, float floor, float ceiling)
    : m_scale(initialScale), m_floor(floor), m_ceiling(ceiling) {
    assert(floor > 0.0f && floor <= ceiling && ceiling <= 1.0f && "scale bounds out of order");
    m_scale = std::clamp(m_scale, m_floor, m_ceiling);
    m_intervals.reserve(WINDOW);
}

bool SceneScaleGovernor::AddFrame(double intervalSeconds) {
    m_intervals.push_back(intervalSeconds);
    if (static_cast<int>(m_intervals.size()) < WINDOW)
        return false;
    // Only the middle value is needed, so a partial sort does; a few long hitches among 20 frames
    // hardly move it.
    std::nth_element(m_intervals.begin(), m_intervals.begin() + WINDOW / 2, m_intervals.end());
    const double median = m_intervals[WINDOW / 2];
    m_intervals.clear();
    if (++m_tooSlowAge > MEMORY_WINDOWS)
        m_tooSlow = 2.0f;
    const float before = m_scale;
    if (median > TARGET_SECONDS * LATE) {
        m_onTimeWindows = 0;
        m_lateAtFloor = m_scale <= m_floor ? m_lateAtFloor + 1 : 0;
        m_tooSlow = std::min(m_tooSlow, m_scale);
        m_tooSlowAge = 0;
        // A median of 1/30 s gives sqrt(0.5), taking a scale of 1.0 to about 0.71.
        const float cut = static_cast<float>(std::sqrt(TARGET_SECONDS / median));
        m_scale = std::max(m_floor, m_scale * std::clamp(cut, MOST_CUT, LEAST_CUT));
    } else if (median <= TARGET_SECONDS * ON_TIME) {
        m_lateAtFloor = 0;
        if (++m_onTimeWindows >= WINDOWS_BEFORE_RAISE) {
            m_onTimeWindows = 0;
            // After 0.8 was too slow, raises stop at 0.76; once forgotten, 2.0 × 0.95 leaves the
            // ceiling in charge.
            const float limit = std::min(m_ceiling, m_tooSlow * 0.95f);
            if (m_scale < limit)
                m_scale = std::min(limit, m_scale * RAISE);
        }
    } else {
        m_onTimeWindows = 0;  // close to the budget: stay
        m_lateAtFloor = 0;
    }
    return m_scale != before;
}

float SceneScaleGovernor::FloorFor(double devicePixelRatio) {
    // Ratio 1 gives 0.5, 1.5 gives 0.33, and 2 or more gives 0.25.
    const double ratio = std::max(1.0, devicePixelRatio);
    return static_cast<float>(std::clamp(0.5 / ratio, 0.25, 0.5));
}

float SceneScaleGovernor::InitialFor(double devicePixels, float floor) {
    if (devicePixels <= INITIAL_PIXELS)
        return 1.0f;
    return std::max(floor, static_cast<float>(std::sqrt(INITIAL_PIXELS / devicePixels)));
}

}  // namespace engine
