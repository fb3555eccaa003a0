#include "engine/storage/detail/PreferencesStoreSqlite.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int LAYOUT_VERSION = 1;
/// OpenAndLoad's result for a database that belongs to another program.
constexpr int FOREIGN = -1;

/// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int PrepareResult() const { return m_rc; }
    sqlite3_stmt* Get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

/// Runs a statement that returns no rows of interest.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail)
            text += std::string(" (") + detail + ")";
    }
    return text;
}

/// Codes that say the file is not a store we can read, as opposed to one we may not reach
/// (permissions, locks, disk errors), which must never be moved aside.
bool MeansUnreadable(int rc) {
    if (rc == FOREIGN)
        return false;
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // our fixed statements only fail like this on a foreign layout
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

/// Moves file (and its WAL and shared-memory companions, which belong to it and would
/// otherwise be replayed into the fresh file) to the first free file.corrupt-N.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec))
            continue;
        fs::rename(path, candidate, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec))
                fs::rename(path + suffix, candidate + suffix, ec);
        }
        aside = candidate;
        return true;
    }
    error = "no free name to move it to";
    return false;
}

/// Removes the empty -wal and -shm files a failed open made beside path (on a full disk SQLite
/// creates them and cannot write them): left behind, an empty log makes later readers take the
/// file for one with a log to replay. Files that were there before are never touched.
void RemoveEmptyCompanions(const std::string& path, const bool existedBefore[2]) {
    std::error_code ec;
    const char* suffixes[2] = {"-wal", "-shm"};
    for (int i = 0; i < 2; ++i) {
        const std::string file = path + suffixes[i];
        if (!existedBefore[i] && std::filesystem::exists(file, ec) &&
            std::filesystem::file_size(file, ec) == 0 && !ec)
            std::filesystem::remove(file, ec);
    }
}

void NoteCompanions(const std::string& path, bool existed[2]) {
    std::error_code ec;
    existed[0] = std::filesystem::exists(path + "-wal", ec);
    existed[1] = std::filesystem::exists(path + "-shm", ec);
}

int BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
        return sqlite3_bind_int(stmt, index, *i);
    if (const float* f = std::get_if<float>(&value))
        return sqlite3_bind_double(stmt, index, *f);
    const std::string& s = std::get<std::string>(value);
    if (s.size() > size_t(INT_MAX))
        return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

int BindKey(sqlite3_stmt* stmt, const std::string& key) {
    if (key.size() > size_t(INT_MAX))
        return SQLITE_TOOBIG;
    return sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<PreferencesStoreSqlite> PreferencesStoreSqlite::Open(const std::string& path) {
    std::unique_ptr<PreferencesStoreSqlite> store(new PreferencesStoreSqlite());
    store->m_file = path;
    std::string error;
    bool companions[2];
    NoteCompanions(path, companions);
    int rc = store->OpenAndLoad(path, error);
    if (rc == FOREIGN) {
        // Another program's database: neither converted nor moved, whatever it holds.
        store->Close();
        store->m_problem = error;
        Log::Error(error + "; it is left as it is and the game plays without saving", path);
        return store;
    }
    if (rc != SQLITE_OK && MeansUnreadable(rc)) {
        store->Close();
        std::string aside, moveError;
        if (!MoveAside(path, aside, moveError)) {
            store->m_problem = "preferences store is unreadable (" + error + ")";
            Log::Error(store->m_problem + " and could not be moved aside (" + moveError +
                           "); playing without saving",
                       path);
            return store;
        }
        Log::Warning("preferences store is unreadable (" + error + "); moved it to " + aside +
                         " and started a fresh store",
                     path);
        rc = store->OpenAndLoad(path, error);
    }
    if (rc != SQLITE_OK) {
        store->Close();
        RemoveEmptyCompanions(path, companions);
        // A store we may read but not write (a read-only file or folder, a full disk) still
        // gives the player their progress; saving is tried again at every save.
        store->m_retryWrites = true;
        std::string readError;
        std::error_code ec;
        if (std::filesystem::exists(path, ec) &&
            store->LoadReadOnly(path, readError) == SQLITE_OK) {
            store->m_readOnly = true;
            store->m_problem = "cannot write the preferences store (" + error + ")";
            Log::Error(store->m_problem + "; progress is read from it but not saved", path);
            return store;
        }
        store->Close();
        store->m_problem = "could not open the preferences store (" + error +
                           (readError.empty() ? "" : "; reading it: " + readError) + ")";
        Log::Error(store->m_problem + "; playing without saving", path);
    }
    return store;
}

std::unique_ptr<PreferencesStoreSqlite> PreferencesStoreSqlite::OpenReadOnly(
    const std::string& path, std::string& error) {
    std::unique_ptr<PreferencesStoreSqlite> store(new PreferencesStoreSqlite());
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = ec ? ec.message() : "no such file";
        return nullptr;
    }
    if (store->LoadReadOnly(path, error) != SQLITE_OK)
        return nullptr;
    store->m_readOnly = true;
    store->m_problem = "opened for reading only";
    return store;
}

PreferencesStoreSqlite::~PreferencesStoreSqlite() {
    Close();
}

void PreferencesStoreSqlite::Close() {
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_values.clear();
}

int PreferencesStoreSqlite::OpenAndLoad(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);

    int rc =
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        error = Describe(m_db, code);
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_busy_timeout(m_db, 2000);
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        error = "the file is read-only";
        return SQLITE_READONLY;
    }

    // The integrity check is the first read of the file: a file that is not a database, or
    // whose pages are damaged, fails here before anything is written to it.
    {
        Statement check(m_db, "PRAGMA quick_check");
        if (check.PrepareResult() != SQLITE_OK)
            return fail(check.PrepareResult());
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW)
            return fail(rc);
        const unsigned char* verdict = sqlite3_column_text(check.Get(), 0);
        if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            error = std::string("integrity check: ") +
                    (verdict ? reinterpret_cast<const char*>(verdict) : "?");
            return SQLITE_CORRUPT;
        }
    }
    // Another program's database, or a prefs table of another layout, is not ours to convert;
    // find out before writing anything.
    if ((rc = CheckOurs(m_db, error)) != SQLITE_OK)
        return rc;
    {
        Statement wal(m_db, "PRAGMA journal_mode=WAL");
        if (wal.PrepareResult() != SQLITE_OK)
            return fail(wal.PrepareResult());
        rc = sqlite3_step(wal.Get());
        if (rc != SQLITE_ROW)
            return fail(rc);
    }
    // FULL: the WAL is fsynced at every commit, so a Save that returned survives a crash.
    if ((rc = Exec(m_db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return fail(rc);
    if ((rc = Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)")) !=
        SQLITE_OK)
        return fail(rc);
    {
        Statement version(m_db, "PRAGMA user_version");
        if (version.PrepareResult() == SQLITE_OK && sqlite3_step(version.Get()) == SQLITE_ROW &&
            sqlite3_column_int(version.Get(), 0) == 0) {
            std::string set = "PRAGMA user_version=" + std::to_string(LAYOUT_VERSION);
            Exec(m_db, set.c_str());
        }
    }

    if ((rc = ReadRows(path, error)) != SQLITE_OK)
        return rc;
    m_path = path;
    return SQLITE_OK;
}

int PreferencesStoreSqlite::CheckOurs(sqlite3* db, std::string& error) {
    auto fail = [&](int code) {
        error = Describe(db, code);
        return code;
    };
    bool hasPrefs = false;
    std::string others;
    {
        Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        if (tables.PrepareResult() != SQLITE_OK)
            return fail(tables.PrepareResult());
        int rc;
        while ((rc = sqlite3_step(tables.Get())) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0));
            std::string table = name ? name : "";
            if (table == "prefs")
                hasPrefs = true;
            else if (!table.starts_with("sqlite_"))
                others += (others.empty() ? "" : ", ") + table;
        }
        if (rc != SQLITE_DONE)
            return fail(rc);
    }
    int version = 0;
    {
        Statement v(db, "PRAGMA user_version");
        if (v.PrepareResult() == SQLITE_OK && sqlite3_step(v.Get()) == SQLITE_ROW)
            version = sqlite3_column_int(v.Get(), 0);
    }
    if (!others.empty() || (version != 0 && version != LAYOUT_VERSION) ||
        (version == LAYOUT_VERSION && !hasPrefs)) {
        error = "not a preferences store of this game (tables: " +
                (others.empty() ? std::string(hasPrefs ? "prefs" : "none") : others) +
                "; layout version " + std::to_string(version) + ")";
        return FOREIGN;
    }
    if (hasPrefs) {
        Statement probe(db, "SELECT key, value FROM prefs LIMIT 0");
        if (probe.PrepareResult() != SQLITE_OK) {
            error = "not a preferences store of this game (its prefs table has other columns)";
            return FOREIGN;
        }
    }
    (void)fail;
    return SQLITE_OK;
}

int PreferencesStoreSqlite::LoadReadOnly(const std::string& path, std::string& error) {
    // Without a write-ahead log to replay, the file is opened as immutable: nothing is created
    // beside it and no lock is taken, so reading changes nothing at all.
    std::error_code ec;
    // An empty log holds nothing to replay (a full disk leaves one behind).
    const bool walPending = std::filesystem::exists(path + "-wal", ec) &&
                            std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    const std::string base = uri;
    if (!walPending)
        uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    auto fail = [&](int code) {
        error = Describe(m_db, code);
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    sqlite3_busy_timeout(m_db, 2000);
    rc = CheckOurs(m_db, error);
    if (rc != SQLITE_OK && rc != FOREIGN && walPending) {
        // Reading through the log needs its index file beside it, which a full disk or a
        // read-only folder may not allow: the file alone still holds every save checkpointed.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        const std::string logError = error;
        rc = sqlite3_open_v2((base + "?immutable=1").c_str(), &m_db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc);
        if ((rc = CheckOurs(m_db, error)) != SQLITE_OK)
            return rc;
        Log::Warning("the store's write-ahead log cannot be read (" + logError +
                         "); the latest saves in it may be missing",
                     path);
    }
    if (rc != SQLITE_OK)
        return rc;
    {
        Statement layout(m_db,
                         "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        if (layout.PrepareResult() != SQLITE_OK)
            return fail(layout.PrepareResult());
        if (sqlite3_step(layout.Get()) != SQLITE_ROW)
            return SQLITE_OK;  // an empty file: no keys yet
    }
    return ReadRows(path, error);
}

int PreferencesStoreSqlite::ReadRows(const std::string& path, std::string& error) {
    int rc;
    Statement select(m_db, "SELECT key, value FROM prefs");
    if (select.PrepareResult() != SQLITE_OK) {
        error = Describe(m_db, select.PrepareResult());
        return select.PrepareResult();
    }
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(row, 1);
                if (v < INT32_MIN || v > INT32_MAX) {
                    Log::Warning(
                        "preferences key '" + key + "' holds an integer out of range; ignored",
                        path);
                    continue;
                }
                m_values[key] = int32_t(v);
                break;
            }
            case SQLITE_FLOAT:
                m_values[key] = float(sqlite3_column_double(row, 1));
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                m_values[key] = std::string(text ? text : "", size_t(sqlite3_column_bytes(row, 1)));
                break;
            }
            default:
                Log::Warning("preferences key '" + key + "' holds no int, float or string; ignored",
                             path);
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        m_values.clear();
        error = Describe(m_db, rc);
        return rc;
    }
    error.clear();
    return SQLITE_OK;
}

std::optional<PrefValue> PreferencesStoreSqlite::Get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void PreferencesStoreSqlite::Set(const std::string& key, PrefValue value) {
    m_values[key] = std::move(value);
    m_dirtyKeys.insert(key);
}

bool PreferencesStoreSqlite::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

void PreferencesStoreSqlite::DeleteKey(const std::string& key) {
    // A key that is not there needs no row deleted; keeping it out of the dirty set keeps Save
    // a no-op when nothing changed.
    if (m_values.erase(key) != 0)
        m_dirtyKeys.insert(key);
}

void PreferencesStoreSqlite::DeleteAll() {
    m_values.clear();
    m_dirtyKeys.clear();
    m_clearPending = true;
}

bool PreferencesStoreSqlite::Save() {
    if (m_dirtyKeys.empty() && !m_clearPending)
        return true;
    if (!m_db || m_readOnly) {
        std::string error;
        if (!m_retryWrites || !ReopenForWriting(error)) {
            ReportCannotSave(m_retryWrites ? error : m_problem);
            return false;
        }
    }
    std::string error;
    if (!WritePending(error)) {
        Exec(m_db, "ROLLBACK");
        ReportCannotSave(error);
        return false;
    }
    if (m_toldCannotSave)
        Log::Warning("the preferences store is saved again", m_file);
    m_toldCannotSave = false;
    m_dirtyKeys.clear();
    m_clearPending = false;
    return true;
}

void PreferencesStoreSqlite::ReportCannotSave(const std::string& why) {
    if (!m_toldCannotSave)
        Log::Error("the preferences store cannot be saved" +
                       (why.empty() ? std::string() : " (" + why + ")") +
                       "; changes are kept and saving is tried again at the next save",
                   m_file);
    m_toldCannotSave = true;
    SaveFailed(why);
}

bool PreferencesStoreSqlite::ReopenForWriting(std::string& error) {
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    bool companions[2];
    NoteCompanions(m_file, companions);
    // The values read when the store was opened, and every change since, are the store now:
    // the file's rows are not read again over them.
    std::map<std::string, PrefValue> values = std::move(m_values);
    const int rc = OpenAndLoad(m_file, error);
    m_values = std::move(values);
    if (rc != SQLITE_OK) {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_path.clear();
        RemoveEmptyCompanions(m_file, companions);
        if (error.empty())
            error = sqlite3_errstr(rc);
        return false;
    }
    // A read-only start read every row; a start that could not read the file read none, and
    // every row it holds but the game has not changed is kept as it is.
    m_readOnly = false;
    m_problem.clear();
    return true;
}

bool PreferencesStoreSqlite::WritePending(std::string& error) {
    auto fail = [&](int rc) {
        error = Describe(m_db, rc);
        return false;
    };
    int rc = Exec(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return fail(rc);
    if (m_clearPending && (rc = Exec(m_db, "DELETE FROM prefs")) != SQLITE_OK)
        return fail(rc);

    Statement upsert(m_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    Statement remove(m_db, "DELETE FROM prefs WHERE key = ?1");
    if (upsert.PrepareResult() != SQLITE_OK)
        return fail(upsert.PrepareResult());
    if (remove.PrepareResult() != SQLITE_OK)
        return fail(remove.PrepareResult());
    for (const std::string& key : m_dirtyKeys) {
        auto it = m_values.find(key);
        sqlite3_stmt* stmt = it != m_values.end() ? upsert.Get() : remove.Get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if ((rc = BindKey(stmt, key)) != SQLITE_OK)
            return fail(rc);
        if (it != m_values.end() && (rc = BindValue(stmt, 2, it->second)) != SQLITE_OK)
            return fail(rc);
        if ((rc = sqlite3_step(stmt)) != SQLITE_DONE)
            return fail(rc);
    }
    if ((rc = Exec(m_db, "COMMIT")) != SQLITE_OK)
        return fail(rc);
    return true;
}

std::map<std::string, PrefValue> PreferencesStoreSqlite::All() const {
    return m_values;
}

}  // namespace engine
