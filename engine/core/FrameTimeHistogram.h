#pragma once
// Frame-time statistics of a run of any length in constant memory: a histogram of logarithmic
// bins, each 1% wider than the last, from 0.1 microseconds to 100 seconds. A percentile is
// read as the middle of its bin, so it is within half a per cent of the exact value.
#include <array>
#include <cstdint>

namespace engine {

/// Counts frame times (milliseconds) and reads percentiles back.
class FrameTimeHistogram {
public:
    /// Counts one frame of ms milliseconds (clamped to the histogram's range).
    void Add(double ms);
    /// Frames counted.
    uint64_t Count() const { return m_count; }
    /// The p-quantile (0..1, nearest rank) in milliseconds; 0 when nothing was counted.
    double Percentile(double p) const;

    static constexpr double MIN_MS = 1e-4;
    static constexpr double MAX_MS = 1e5;
    static constexpr double BIN_RATIO = 1.01;
    static constexpr int BINS = 2084;  ///< ceil(ln(MAX_MS / MIN_MS) / ln(BIN_RATIO)) + 1

private:
    std::array<uint64_t, BINS> m_bins{};
    uint64_t m_count = 0;
};

}  // namespace engine
