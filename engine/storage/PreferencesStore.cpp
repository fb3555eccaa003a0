/*
 * Holds the one active preferences store and forwards the static PlayerPrefs calls to it, while
 * the factory functions choose which kind of store a caller gets. Opening a store does not
 * activate it: the caller passes it to SetStore, and until then reads and writes go to memory.
 * Failed saves travel the other way, from a store through SaveFailed to a listener kept apart from
 * the store, so it outlives a change of store.
 */
#include "engine/storage/PreferencesStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/storage/PreferencesStoreMemory.h"
#include "engine/storage/detail/PreferencesStoreSqlite.h"
#if STILT_WEB
#include "engine/storage/web/PreferencesStoreBrowser.h"
#endif

namespace engine {
namespace {

// Built on first use, so the pointer is set even when a preference is read before SetStore runs.
std::unique_ptr<PreferencesStore>& ActiveStore() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<PreferencesStoreMemory>();
    return store;
}

// The stored type must be exactly T, with no conversion: after SetInt("speed", 3),
// GetFloat("speed", 0.5f) returns 0.5.
template <typename T>
T GetTyped(const std::string& key, const T& defaultValue) {
    std::optional<PrefValue> value = ActiveStore()->Get(key);
    if (!value)
        return defaultValue;
    if (const T* typed = std::get_if<T>(&*value))
        return *typed;
    return defaultValue;
}

std::function<void(const std::string&)>& SaveFailedListenerRef() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

}  // namespace

void PreferencesStore::SetSaveFailedListener(std::function<void(const std::string&)> listener) {
    SaveFailedListenerRef() = std::move(listener);
}

void PreferencesStore::SaveFailed(const std::string& why) {
    // An empty std::function tests false; calling it unchecked would throw std::bad_function_call.
    if (const auto& listener = SaveFailedListenerRef())
        listener(why);
}

std::unique_ptr<PreferencesStore> PreferencesStore::CreateInMemory() {
    return std::make_unique<PreferencesStoreMemory>();
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::string& path) {
#if STILT_WEB
    return PreferencesStoreBrowser::Open(path);  // the same file, written back to IndexedDB
#else
    return PreferencesStoreSqlite::Open(path);
#endif
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenReadOnly(const std::string& path,
                                                                 std::string& error) {
    // Both builds read through SQLite here, unlike OpenFile.
    return PreferencesStoreSqlite::OpenReadOnly(path, error);
}

std::string PreferencesStore::DefaultPath() {
#if STILT_WEB
    return PreferencesStoreBrowser::DEFAULT_FILE;
#endif
    // XDG base directories: a relative XDG_DATA_HOME is invalid and must be ignored.
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to the password database; if that has no folder
        // either, the result is relative to the working directory:
        // ./.local/share/stiltstride/prefs.db.
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/stiltstride/prefs.db";
}

void PlayerPrefs::SetStore(std::unique_ptr<PreferencesStore> store) {
    // The old store is destroyed without a Save, so call Save first to keep pending changes;
    // references from Store() dangle afterwards.
    ActiveStore() = store ? std::move(store) : std::make_unique<PreferencesStoreMemory>();
}

PreferencesStore& PlayerPrefs::Store() {
    return *ActiveStore();
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return GetTyped<int32_t>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    ActiveStore()->Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    ActiveStore()->Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    ActiveStore()->Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return ActiveStore()->HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    ActiveStore()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    ActiveStore()->DeleteAll();
}
bool PlayerPrefs::Save() {
    // True does not prove a disk write: the in-memory store also returns it.
    return ActiveStore()->Save();
}

}  // namespace engine
