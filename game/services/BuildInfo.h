#pragma once
// Facts about this build that the save data and the usage statistics record.

namespace TBCore {

/// The build's identity as stored with save data and compared at start-up.
class BuildInfo {
public:
    /// The version string of this build.
    static constexpr const char* VERSION = "0.0.1.0";
};

}  // namespace TBCore
