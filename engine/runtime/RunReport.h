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
    /// Tag of objects that only show or sound (effects): they and everything under them are left
    /// out of the state hash, so feedback can never move a seed's hash.
    static constexpr const char* PRESENTATION_TAG = "Presentation";
    /// A hash of every live object's name, active flag and world placement (determinism checks),
    /// presentation objects left out.
    static uint64_t StateHash();
};

}  // namespace engine
