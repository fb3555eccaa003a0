/*
 * Turns frame time into whole frames to mix and, when capturing, appends a clipped copy of them.
 */
#include "engine/audio/BufferAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

int BufferAudioBackend::FramesWanted(float seconds) {
    // At 10 Hz, calls of 0.25 s return 2, then 3: the half frame left over counts next time.
    m_owed += std::max(seconds, 0.0f) * static_cast<double>(m_frequency);
    double whole = std::floor(m_owed);
    m_owed -= whole;
    return static_cast<int>(whole);
}

void BufferAudioBackend::Submit(const float* samples, int frames) {
    if (!m_capture)
        return;
    size_t start = m_samples.size();
    m_samples.resize(start + static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) {
        m_samples[start + i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
