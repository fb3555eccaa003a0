#pragma once
// The player's durable preferences store, one SQLite file. Private to the engine (it names
// SQLite's handle): everything else reaches it through PreferencesStore::OpenFile.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so the commit that Save performs
// is on disk (WAL fsynced) before Save returns, and a process killed at any moment leaves the
// file at the last committed Save. Changes made between saves live in memory only.
//
// Layout: one table prefs(key TEXT PRIMARY KEY, value) whose value column has no declared type,
// so SQLite keeps each value's storage class: INTEGER for ints, REAL for floats, TEXT for
// strings. PRAGMA user_version holds the layout version.
#include <set>

#include "engine/storage/PreferencesStore.h"

struct sqlite3;

namespace engine {

/// Preferences kept in an SQLite file; every Save is one transaction.
class PreferencesStoreSqlite final : public PreferencesStore {
public:
    /// Opens (or creates) the store at path; an unreadable file is moved aside as
    /// path.corrupt-N with a warning and a fresh file started. When no file can be used at all
    /// the store keeps working in memory and every Save returns false with an error logged.
    /// Another program's database (other tables, another layout version) is neither converted nor
    /// moved: the store plays in memory. A file that can be read but not written (read-only file
    /// or folder, a full disk) gives its values, and every Save tries again to open it for
    /// writing: the first that succeeds writes every change kept meanwhile.
    static std::unique_ptr<PreferencesStoreSqlite> Open(const std::string& path);
    /// Opens path for reading only: nothing is written, created or converted. nullptr (and
    /// error) when the file is missing, not a database, or not this game's store.
    static std::unique_ptr<PreferencesStoreSqlite> OpenReadOnly(const std::string& path,
                                                                std::string& error);
    ~PreferencesStoreSqlite() override;
    PreferencesStoreSqlite(const PreferencesStoreSqlite&) = delete;
    PreferencesStoreSqlite& operator=(const PreferencesStoreSqlite&) = delete;

    /// Stored value of key, or nothing (unsaved changes included).
    std::optional<PrefValue> Get(const std::string& key) const override;
    /// Sets key to value; pending until Save.
    void Set(const std::string& key, PrefValue value) override;
    /// True when key holds a value.
    bool HasKey(const std::string& key) const override;
    /// Removes key; pending until Save.
    void DeleteKey(const std::string& key) override;
    /// Removes every key; pending until Save.
    void DeleteAll() override;
    /// Writes every pending change in one transaction; false (with an error logged) when the
    /// file could not be written, in which case the changes stay pending for the next Save.
    bool Save() override;
    /// Every key with its value, ordered by key.
    std::map<std::string, PrefValue> All() const override;

    /// The file this store writes (empty when it fell back to memory).
    const std::string& Path() const { return m_path; }
    /// Why the store cannot save ("" when it can).
    std::string Problem() const override { return m_problem; }

private:
    PreferencesStoreSqlite() = default;
    /// Opens path and reads every row; on failure fills error and returns the SQLite code.
    int OpenAndLoad(const std::string& path, std::string& error);
    /// Opens path read-only (immutable when no write-ahead log waits) and reads every row.
    int LoadReadOnly(const std::string& path, std::string& error);
    /// Reads every row of the prefs table into m_values.
    int ReadRows(const std::string& path, std::string& error);
    /// SQLITE_OK when db is empty or this game's store; FOREIGN (error says why) otherwise.
    static int CheckOurs(sqlite3* db, std::string& error);
    void Close();
    bool WritePending(std::string& error);
    /// Opens the file for writing again after it could only be read or not opened at all,
    /// keeping the values in memory; false (and error) when it still cannot be written.
    bool ReopenForWriting(std::string& error);
    /// Says the save failed: logged once, and passed to the save-failed listener.
    void ReportCannotSave(const std::string& why);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::map<std::string, PrefValue> m_values;  ///< the store as the game sees it
    std::set<std::string> m_dirtyKeys;          ///< keys set or deleted since the last Save
    bool m_clearPending = false;                ///< DeleteAll since the last Save
    bool m_readOnly = false;                    ///< read from a file it may not write
    bool m_toldCannotSave = false;              ///< the cannot-save error was logged
    bool m_retryWrites = false;  ///< the file could not be written when opened: Save tries again
    std::string m_file;          ///< the file asked for, kept while no handle is open
    std::string m_problem;       ///< why it cannot save
};

}  // namespace engine
