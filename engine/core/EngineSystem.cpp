/*
 * Collects system factories by name and builds the systems on the first call to All. Creation
 * follows SYSTEM_ORDER, because the order in which registrars in different source files run is not
 * fixed.
 */
#include "engine/core/EngineSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/SystemOrder.h"

namespace engine {
namespace {
struct SystemTable {
    std::vector<std::pair<std::string, EngineSystems::Factory>> factories;
    std::vector<std::unique_ptr<EngineSystem>> owned;
    std::vector<EngineSystem*> systems;
    bool created = false;
};
// Never freed, so the table works during static initialisation and outlasts static destructors.
SystemTable& Systems() {
    static SystemTable* t = new SystemTable();
    return *t;
}

}  // namespace

void EngineSystems::Register(Factory factory, const char* name) {
    Systems().factories.emplace_back(name, factory);
}

const std::vector<EngineSystem*>& EngineSystems::All() {
    SystemTable& t = Systems();
    if (!t.created) {
        // Set before any factory runs, so a constructor that calls All gets the systems made so
        // far instead of starting a second build.
        t.created = true;
        for (auto& [name, f] : t.factories) {
            if (std::find(SYSTEM_ORDER.begin(), SYSTEM_ORDER.end(), name) == SYSTEM_ORDER.end()) {
                std::fprintf(
                    stderr,
                    "engine: system %s has no place in SYSTEM_ORDER (engine/core/SystemOrder.h)\n",
                    name.c_str());
                std::abort();
            }
        }
        for (std::string_view name : SYSTEM_ORDER) {
            for (auto& [registered, f] : t.factories) {
                // A name in the order with no factory is simply skipped.
                if (registered != name)
                    continue;
                t.owned.push_back(f());
                t.systems.push_back(t.owned.back().get());
                break;
            }
        }
    }
    return t.systems;
}

}  // namespace engine
