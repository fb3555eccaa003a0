/*
 * Files info lines under a subsystem's name, looked up by index in one shared list. Until
 * Initialise fills that list, lines go under "CORE".
 */
#include "game/core/Debugger.h"

#include "engine/core/Log.h"

namespace TBCore {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void Debugger::Initialise(std::vector<std::string> systemNames) {
    Names() = std::move(systemNames);
}

const std::vector<std::string>& Debugger::SystemNames() {
    return Names();
}

void Debugger::Log(int system, const std::string& message) {
    const auto& names = Names();
    // With three names, 0 to 2 pick a name, while -1 or 3 falls back to "CORE".
    engine::Log::Info(
        message, system >= 0 && size_t(system) < names.size() ? names[size_t(system)] : "CORE");
}

}  // namespace TBCore
