/*
 * Turns uneven display intervals into whole game steps, carrying the remainder in m_owed from one
 * call to the next.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameClock::Restart() {
    m_owed = 0.0;
    m_restarted = true;
}

int FrameClock::Advance(double realSeconds) {
    if (m_restarted) {
        m_restarted = false;
        return 1;
    }
    const double step = STEP_SECONDS;
    m_owed += std::max(0.0, realSeconds);
    // With 0.8 of a step owed, floor(0.8 + 0.25) runs one step and leaves -0.2 owed.
    const double due = std::floor(m_owed / step + EARLY_FRACTION);
    if (due > MAX_STEPS) {
        m_dropped += static_cast<uint64_t>(due) - MAX_STEPS;
        m_owed = 0.0;
        return MAX_STEPS;
    }
    const int steps = static_cast<int>(due);
    m_owed -= steps * step;
    return steps;
}

}  // namespace engine
