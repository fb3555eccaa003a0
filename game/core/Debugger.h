#pragma once
// The framework's debugger: it knows the subsystem names that diagnostic lines are filed under.
#include <string>
#include <vector>

namespace TBCore {

/// Subsystem-tagged diagnostics.
class Debugger {
public:
    /// Gives the debugger the subsystem names (index = subsystem value).
    static void Initialise(std::vector<std::string> systemNames);
    /// The names given at start-up (empty before).
    static const std::vector<std::string>& SystemNames();
    /// Writes an info line filed under a subsystem (its name is the log context).
    static void Log(int system, const std::string& message);
};

}  // namespace TBCore
