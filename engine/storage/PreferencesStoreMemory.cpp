/*
 * Backs every operation with one ordered map, so a Set shows in the next read at once.
 */
#include "engine/storage/PreferencesStoreMemory.h"

namespace engine {

std::optional<PrefValue> PreferencesStoreMemory::Get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void PreferencesStoreMemory::Set(const std::string& key, PrefValue value) {
    // An existing key is overwritten, even by a value of another type.
    m_values[key] = std::move(value);
}

bool PreferencesStoreMemory::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

void PreferencesStoreMemory::DeleteKey(const std::string& key) {
    m_values.erase(key);
}

void PreferencesStoreMemory::DeleteAll() {
    m_values.clear();
}

bool PreferencesStoreMemory::Save() {
    return true;
}

std::map<std::string, PrefValue> PreferencesStoreMemory::All() const {
    // The caller gets a copy, so later changes do not show in it.
    return m_values;
}

}  // namespace engine
