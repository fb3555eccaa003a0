/*
 * Add sorts each time into a logarithmic bin, and Percentile sums the bins up to the wanted rank,
 * so no sample is stored.
 */
#include "engine/core/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimeHistogram::Add(double ms) {
    // NaN and infinities count as MAX_MS, which keeps them out of the logarithm.
    const double clamped = std::clamp(std::isfinite(ms) ? ms : MAX_MS, MIN_MS, MAX_MS);
    const int bin = int(std::log(clamped / MIN_MS) / std::log(BIN_RATIO));
    ++m_bins[size_t(std::clamp(bin, 0, BINS - 1))];
    ++m_count;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (m_count == 0)
        return 0.0;
    // The same nearest rank as RunReport::Percentile over the sorted samples.
    const uint64_t rank =
        std::min(m_count - 1, uint64_t(std::clamp(p, 0.0, 1.0) * double(m_count - 1) + 0.5));
    // With 5 samples and p = 0.5 the rank is 2, so the walk stops at the bin where seen reaches 3.
    uint64_t seen = 0;
    for (int b = 0; b < BINS; ++b) {
        seen += m_bins[size_t(b)];
        if (seen > rank)
            return MIN_MS * std::pow(BIN_RATIO, b + 0.5);
    }
    return MAX_MS;
}

}  // namespace engine
