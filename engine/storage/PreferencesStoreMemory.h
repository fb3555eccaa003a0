#pragma once
// The in-memory preferences store: the same contract as the durable store, nothing on disk.
// Used by tests and by headless runs so they never touch a player's progress.
#include "engine/storage/PreferencesStore.h"

namespace engine {

/// Preferences kept in a map for the life of the object; Save always succeeds.
class PreferencesStoreMemory final : public PreferencesStore {
public:
    /// Stored value of key, or nothing.
    std::optional<PrefValue> Get(const std::string& key) const override;
    /// Sets key to value.
    void Set(const std::string& key, PrefValue value) override;
    /// True when key holds a value.
    bool HasKey(const std::string& key) const override;
    /// Removes key.
    void DeleteKey(const std::string& key) override;
    /// Removes every key.
    void DeleteAll() override;
    /// Nothing to write; returns true.
    bool Save() override;
    /// Every key with its value, ordered by key.
    std::map<std::string, PrefValue> All() const override;

private:
    std::map<std::string, PrefValue> m_values;
};

}  // namespace engine
