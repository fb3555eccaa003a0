/*
 * Keeps named amounts in a map that mirrors the preferences store. RegisterResource fills an entry
 * from the store; later changes go through Write, which updates store and map and then raises the
 * event. Reads and spending look the id up with Tracked and use the map alone, without going back
 * to the store.
 */
#include "game/progression/ResourcesManager.h"

#include "engine/core/Log.h"
#include "game/progression/GameplayEvents.h"
#include "game/progression/PrefsExtension.h"

namespace TBGameplay {

// Returns a pointer into the map, or null after logging an error that names the calling operation.
// Callers test the pointer, so an unknown id is never created by a lookup.
const int64_t* ResourcesManager::Tracked(const std::string& resourceId,
                                         const char* operation) const {
    auto it = m_resourcesValues.find(resourceId);
    if (it == m_resourcesValues.end()) {
        engine::Log::Error(
            std::string(operation) + ": resource \"" + resourceId + "\" is not registered",
            "ResourcesManager");
        return nullptr;
    }
    return &it->second;
}

void ResourcesManager::Write(const std::string& resourceId, int64_t amount) {
    PrefsExtension::SetLong(PREFS_RESOURCE + resourceId, amount);
    m_resourcesValues[resourceId] = amount;
    // Announced last, so a handler that calls GetResource already gets the new amount.
    SendResourceValueChanged(resourceId, amount);
}

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (m_resourcesValues.count(resourceId)) {
        engine::Log::Error("resource \"" + resourceId + "\" is registered already",
                           "ResourcesManager");
        return;
    }
    // The id "gems" is read from the key "Resource_gems"; a resource with no stored amount starts
    // at 0.
    int64_t amount = PrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues[resourceId] = amount;
    SendResourceValueChanged(resourceId, amount);
}

bool ResourcesManager::IsRegistered(const std::string& resourceId) const {
    return m_resourcesValues.count(resourceId) > 0;
}

int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    const int64_t* amount = Tracked(resourceId, "GetResource");
    return amount ? *amount : 0;
}

void ResourcesManager::Add(const std::string& resourceId, int64_t value) {
    if (const int64_t* amount = Tracked(resourceId, "Add"))
        Write(resourceId, *amount + value);
}

void ResourcesManager::OverrideValue(const std::string& resourceId, int64_t newValue) {
    // Skips Tracked on purpose of the contract: Write's map assignment creates a missing entry, so
    // the id counts as registered afterwards and a later RegisterResource logs an error.
    Write(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, int64_t cost) {
    const int64_t* amount = Tracked(resourceId, "Purchase");
    // An amount equal to the cost is enough: 5 with a cost of 5 goes on and leaves 0.
    if (!amount || *amount < cost)
        return false;
    Write(resourceId, *amount - cost);
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, int64_t cost) const {
    const int64_t* amount = Tracked(resourceId, "CanAfford");
    return amount && *amount >= cost;
}

void ResourcesManager::SendResourceValueChanged(const std::string& resource, int64_t newValue) {
    GameplayEvents::Send(ResourceValueChanged, resource, newValue);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ResourcesManager, ResourcesManager);
