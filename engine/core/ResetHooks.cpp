#include "engine/core/ResetHooks.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::pair<std::string, void (*)()>>& Hooks() {
    static auto* hooks = new std::vector<std::pair<std::string, void (*)()>>();
    return *hooks;
}
}  // namespace

void ResetHooks::Add(const char* name, void (*fn)()) {
    auto& hooks = Hooks();
    hooks.emplace_back(name, fn);
    // By name, so the order never depends on which file's statics ran first.
    std::sort(hooks.begin(), hooks.end());
}

void ResetHooks::RunAll() {
    for (auto& [name, fn] : Hooks())
        fn();
}

}  // namespace engine
