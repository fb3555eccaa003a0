#pragma once
// Fields that the game adds to the one JSON line a headless run prints at its end
// (races run, the stored level...).
#include <nlohmann/json.hpp>

namespace engine {

/// The end-of-run report.
class RunReport {
public:
    /// The game's fields, merged into the printed object.
    static nlohmann::json& Fields();
    /// A hash of every live object's name, active flag and world placement (determinism checks).
    static uint64_t StateHash();
};

}  // namespace engine
