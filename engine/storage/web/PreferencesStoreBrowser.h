#pragma once
// The player's preferences in a browser: the same SQLite store, kept in a folder that
// Emscripten's IndexedDB file system mirrors. The page loads that folder from IndexedDB before
// the game starts (web/stiltstride_pre.js); every Save commits to the SQLite file and then
// writes the folder back to IndexedDB. A save counts as confirmed only once that write has
// finished: until then a closed tab may lose it, and a refused write is reported by the next
// Save returning false (and retried with it). Where the browser gives no IndexedDB the page
// leaves the folder in memory: saves succeed and last until the tab closes, and the page tells
// the player so once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/PreferencesStore.h"

namespace engine {

class PreferencesStoreSqlite;

/// SQLite preferences on the browser's IndexedDB-backed storage.
class PreferencesStoreBrowser final : public PreferencesStore {
public:
    /// The folder the page mounts on IndexedDB, and the store's file in it.
    static constexpr const char* FOLDER = "/prefs";
    static constexpr const char* DEFAULT_FILE = "/prefs/prefs.db";

    /// Opens the SQLite store at path (a file under FOLDER to be kept across visits).
    static std::unique_ptr<PreferencesStoreBrowser> Open(const std::string& path);
    ~PreferencesStoreBrowser() override;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// Commits the changes to the SQLite file and starts writing it back to IndexedDB. False
    /// (with an error logged) when the commit failed or the browser refused the last write.
    bool Save() override;
    std::map<std::string, PrefValue> All() const override;

    /// Saves so far, and how many of them IndexedDB holds (a save is confirmed once
    /// ConfirmedSaves() reaches its number).
    static uint32_t Saves();
    static uint32_t ConfirmedSaves();
    /// True while the last write back to IndexedDB failed.
    static bool WriteFailed();
    /// False when the browser gave no storage (none, refused, unreadable): the folder is then
    /// memory only and progress lasts for this visit.
    static bool Kept();

    /// Called by the page when a write back to IndexedDB ends (ok false: refused).
    static void OnSynced(uint32_t save, bool ok);

private:
    PreferencesStoreBrowser() = default;
    std::unique_ptr<PreferencesStoreSqlite> m_file;
};

}  // namespace engine
