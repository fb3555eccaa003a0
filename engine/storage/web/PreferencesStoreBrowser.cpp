/*
 * Passes preference calls on to an SQLite store and, after each successful commit, has Emscripten
 * copy the in-memory files to IndexedDB. Save starts that copy; when it ends, the script calls
 * stilt_prefs_synced, which hands the result to OnSynced. The bookkeeping is one static record
 * shared by every store, so the counters cover the whole program, not one instance.
 */
#include "engine/storage/web/PreferencesStoreBrowser.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/storage/detail/PreferencesStoreSqlite.h"

namespace engine {
namespace {

// One write back to IndexedDB at a time; saves made meanwhile are written by the next one.
struct SyncState {
    uint32_t saves = 0;
    uint32_t confirmed = 0;
    uint32_t inFlight = 0;  // the save number being written, 0: none
    bool again = false;
    bool failed = false;
};
SyncState g_sync;

// A write carries the number of the newest save: if saves 2 and 3 arrive during write 1, a single
// write numbered 3 follows and confirms both. The save must be counted before this runs, since
// number 0 would read as idle.
void StartSync() {
    if (g_sync.inFlight != 0) {
        g_sync.again = true;
        return;
    }
    g_sync.inFlight = g_sync.saves;
    // clang-format off
    EM_ASM({
        var save = $0;
        FS.syncfs(false, function(err) {
            if (err) console.warn("stiltstride: the browser did not keep the saved progress", err);
            Module._stilt_prefs_synced(save, err ? 0 : 1);
        });
    }, g_sync.inFlight);
    // clang-format on
}

}  // namespace

// C linkage gives the script a fixed name to call, and KEEPALIVE stops the linker dropping a
// function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void stilt_prefs_synced(uint32_t save, int ok) {
    PreferencesStoreBrowser::OnSynced(save, ok != 0);
}

void PreferencesStoreBrowser::OnSynced(uint32_t save, bool ok) {
    // Must be cleared before the StartSync below, which would otherwise only set the again flag.
    g_sync.inFlight = 0;
    if (ok) {
        g_sync.confirmed = std::max(g_sync.confirmed, save);
        g_sync.failed = false;
    } else {
        g_sync.failed = true;
        Log::Error(
            "the browser's storage refused the saved progress; it is tried again with the "
            "next save",
            DEFAULT_FILE);
        // The player hears of it once, on the page; play goes on from memory.
        EM_ASM({
            if (Module.onStorageNotice)
                Module.onStorageNotice("Progress will not be kept: the browser refused to " +
                                       "store it. You can play on, but it may be gone next " +
                                       "time.");
        });
    }
    if (g_sync.again) {
        g_sync.again = false;
        StartSync();
    }
}

std::unique_ptr<PreferencesStoreBrowser> PreferencesStoreBrowser::Open(const std::string& path) {
    std::unique_ptr<PreferencesStoreBrowser> store(new PreferencesStoreBrowser());
    store->m_file = PreferencesStoreSqlite::Open(path);
    return store;
}

// Defined here because the header only forward-declares PreferencesStoreSqlite, and unique_ptr
// needs the complete type to delete it.
PreferencesStoreBrowser::~PreferencesStoreBrowser() = default;

std::optional<PrefValue> PreferencesStoreBrowser::Get(const std::string& key) const {
    return m_file->Get(key);
}
void PreferencesStoreBrowser::Set(const std::string& key, PrefValue value) {
    m_file->Set(key, std::move(value));
}
bool PreferencesStoreBrowser::HasKey(const std::string& key) const {
    return m_file->HasKey(key);
}
void PreferencesStoreBrowser::DeleteKey(const std::string& key) {
    m_file->DeleteKey(key);
}
void PreferencesStoreBrowser::DeleteAll() {
    m_file->DeleteAll();
}
std::map<std::string, PrefValue> PreferencesStoreBrowser::All() const {
    return m_file->All();
}

bool PreferencesStoreBrowser::Save() {
    // Taken before the new write starts, so the result speaks of the earlier one: if write 4 was
    // refused, save 5 returns false although it commits and is written back again.
    const bool refusedBefore = g_sync.failed;
    if (!m_file->Save())
        return false;
    ++g_sync.saves;
    StartSync();
    return !refusedBefore;
}

uint32_t PreferencesStoreBrowser::Saves() {
    return g_sync.saves;
}
uint32_t PreferencesStoreBrowser::ConfirmedSaves() {
    return g_sync.confirmed;
}
bool PreferencesStoreBrowser::WriteFailed() {
    return g_sync.failed;
}
bool PreferencesStoreBrowser::Kept() {
    return EM_ASM_INT({ return Module.stiltStorage && Module.stiltStorage.kept ? 1 : 0; }) != 0;
}

}  // namespace engine
