#pragma once
// Named counters (ids chosen by game code: "gems", "keys"…), each kept in the preferences store
// as decimal text under "Resource_" followed by the id. A resource is tracked once registered;
// registering reads its stored amount, so it keeps its amount across runs. Every change is
// announced with the id and the new amount.
//
//   ResourcesManager::Instance()->RegisterResource("gems");   // at start
//   ResourcesManager::ResourceValueChanged.Subscribe([](const std::string& id, int64_t v) {...});
//   ResourcesManager::Instance()->Add("gems", 3);
#include <cstdint>
#include <map>
#include <string>

#include "game/core/CoreCallback.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

/// The named resources.
class ResourcesManager : public TBCore::MonoSingleton<ResourcesManager> {
public:
    static constexpr const char* PREFS_RESOURCE = "Resource_";

    /// A resource's id and its new amount, after every change and registration.
    static inline TBCore::Events::CoreCallback<std::string, int64_t> ResourceValueChanged;

    /// Singleton set-up: nothing (resources must be registered).
    void Init() override {}
    /// Reads a resource's stored amount and tracks it; an id already tracked is an error and
    /// changes nothing.
    void RegisterResource(const std::string& resourceId);
    /// True when the id is tracked.
    bool IsRegistered(const std::string& resourceId) const;
    /// The tracked amount (0, with an error, for an id not registered).
    int64_t GetResource(const std::string& resourceId) const;
    /// Adds to a tracked resource, stores and announces (an id not registered: error, nothing).
    void Add(const std::string& resourceId, int64_t value);
    /// Sets a resource, tracked or not, stores and announces.
    void OverrideValue(const std::string& resourceId, int64_t newValue);
    /// Spends cost from a tracked resource when it covers it; false and no change otherwise.
    bool Purchase(const std::string& resourceId, int64_t cost);
    /// True when the tracked amount covers cost (false for an id not registered).
    bool CanAfford(const std::string& resourceId, int64_t cost) const;

    static void SendResourceValueChanged(const std::string& resource, int64_t newValue);

    std::map<std::string, int64_t> m_resourcesValues;

private:
    const int64_t* Tracked(const std::string& resourceId, const char* operation) const;
    void Write(const std::string& resourceId, int64_t amount);
};

}  // namespace TBGameplay
