#pragma once
// Fields that the game adds to the one JSON line a headless run prints at its end
// (races run, the stored level...).
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The end-of-run report.
class RunReport {
public:
    /// The game's fields, merged into the printed object.
    static nlohmann::json& Fields();
    /// The p-quantile (0..1, nearest rank) of samples; 0 when there are none.
    static double Percentile(std::vector<double> samples, double p);
    /// A hash of every live object's name, active flag and world placement (determinism checks).
    static uint64_t StateHash();
};

}  // namespace engine
