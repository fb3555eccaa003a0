/*
 * Checks that preferences come back with the value and type they were stored with, whichever store
 * holds them. A parameterised contract runs on the in-memory and the SQLite store alike; the other
 * SQLite tests put a file into a certain state, reopen it, and compare values, log lines and raw
 * bytes. Cases that need a kill, another user or a process-wide limit fork a child, which reports
 * back through a pipe or its exit code. The last test goes through the static PlayerPrefs, whose
 * current store is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A fresh folder for one test, removed afterwards.
class TempDir {
public:
    // mkdtemp replaces the six X's inside the buffer it is given, so after the call the pattern
    // holds the name of the folder really made.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "stilt-prefs-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care check existence separately.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One row of the contract suite. The factory takes the test's folder so that a file-backed store
// can live there; the in-memory one ignores it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferencesStore>(const TempDir&)> make;
};

class PreferencesStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    // The order of these two members matters: the folder must exist before the factory uses it,
    // and members are destroyed in reverse, so the store closes its file before the folder is
    // deleted.
    TempDir m_dir;
    std::unique_ptr<PreferencesStore> m_store = GetParam().make(m_dir);
};

}  // namespace

TEST_P(PreferencesStoreContract, KeepsEachTypeExactly) {
    const std::string sqlLikeKey = "x'); DROP TABLE prefs; --";
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // stop at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    const std::pair<std::string, PrefValue> cases[] = {
        {"int", int32_t(7)},
        {"intMin", int32_t(INT32_MIN)},
        {"intMax", int32_t(INT32_MAX)},
        {"float", 0.1f},
        {"negativeFloat", -1234.5678f},
        {"tinyFloat", 1e-30f},
        {"string", std::string("Zürich \"quoted\" \\ 字")},
        {"empty", std::string()},
        {"nul", withNul},
        {sqlLikeKey, std::string("'; SELECT 1; --")},
        {"", int32_t(3)},
    };
    for (const auto& [key, value] : cases)
        m_store->Set(key, value);
    ASSERT_TRUE(m_store->Save());
    for (const auto& [key, value] : cases) {
        std::optional<PrefValue> got = m_store->Get(key);
        ASSERT_TRUE(got.has_value()) << key;
        // Comparing the variant index first makes a changed type, such as a float returned as an
        // int, readable in the failure message.
        EXPECT_EQ(got->index(), value.index()) << key;
        EXPECT_EQ(*got, value) << key;
    }
    EXPECT_EQ(m_store->All().size(), std::size(cases));
    EXPECT_EQ(m_store->All().begin()->first, "");  // ordered by key
}

TEST_P(PreferencesStoreContract, OverwriteChangesTypeAndDeleteRemoves) {
    m_store->Set("k", int32_t(1));
    m_store->Set("k", std::string("one"));
    EXPECT_EQ(m_store->Get("k"), PrefValue(std::string("one")));
    EXPECT_TRUE(m_store->HasKey("k"));
    m_store->DeleteKey("k");
    // Deleting a key that was never set must be harmless.
    m_store->DeleteKey("never-there");
    EXPECT_FALSE(m_store->HasKey("k"));
    EXPECT_FALSE(m_store->Get("k").has_value());

    m_store->Set("a", 1.5f);
    m_store->Set("b", int32_t(2));
    m_store->DeleteAll();
    EXPECT_TRUE(m_store->All().empty());
    // A key set after DeleteAll must survive the save, so the clearing may only affect what came
    // before it.
    m_store->Set("c", int32_t(3));
    EXPECT_TRUE(m_store->Save());
    EXPECT_EQ(m_store->All().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesStoreContract,
    testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return PreferencesStore::CreateInMemory(); }},
        StoreKind{"Sqlite",
                  [](const TempDir& dir) { return PreferencesStore::OpenFile(dir.File("p.db")); }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(PreferencesStoreSqlite, SavedChangesSurviveReopenAndUnsavedOnesDoNot) {
    TempDir dir;
    const std::string path = dir.File("nested/folder/prefs.db");  // folders are created
    {
        auto store = PreferencesStore::OpenFile(path);
        store->Set("level", int32_t(12));
        store->Set("volume", 0.25f);
        store->Set("name", std::string("Gerda"));
        store->Set("gone", int32_t(1));
        // The first save puts "gone" and level 12 in the file, so the second has to remove one row
        // and replace another, not just add new ones.
        ASSERT_TRUE(store->Save());
        store->DeleteKey("gone");
        store->Set("level", int32_t(13));
        ASSERT_TRUE(store->Save());
        // The store is closed at the end of this block without another Save, so closing must not
        // write pending changes by itself.
        store->Set("unsaved", int32_t(5));
    }
    {
        auto store = PreferencesStore::OpenFile(path);
        EXPECT_EQ(store->Get("level"), PrefValue(int32_t(13)));
        EXPECT_EQ(store->Get("volume"), PrefValue(0.25f));
        EXPECT_EQ(store->Get("name"), PrefValue(std::string("Gerda")));
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_FALSE(store->HasKey("unsaved"));
        // Clearing and setting within one save checks their order on disk: the old rows go and
        // "after" stays.
        store->DeleteAll();
        store->Set("after", int32_t(1));
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferencesStore::OpenFile(path);
    EXPECT_EQ(store->All(), (std::map<std::string, PrefValue>{{"after", int32_t(1)}}));
}

// A child process saves three related keys in a loop and reports each save that returned;
// the parent kills it at an arbitrary moment. The reopened store must be readable, hold at
// least the last reported save, and never a mix of two saves.
TEST(PreferencesStoreSqlite, ProcessKilledWhileWritingLeavesLastSave) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // All rounds share one file, so each child carries on from the counter its killed predecessor
    // left, and each reopening also tests what the round before left behind.
    for (int round = 0; round < 6; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: it loops until it is killed or calls _exit, which
        // skips destructors, so its copy of the TempDir cannot delete the folder the parent is
        // using.
        if (child == 0) {
            close(pipeFds[0]);
            auto store = PreferencesStore::OpenFile(path);
            int32_t start = 0;
            if (auto v = store->Get("counter"))
                start = std::get<int32_t>(*v);
            for (int32_t i = start + 1;; ++i) {
                store->Set("counter", i);
                store->Set("half", float(i) * 0.5f);
                // The length changes with every save, so the amount written varies too. For i =
                // 2005 the value is five x's followed by "2005".
                store->Set("text", std::string(size_t(i % 2000), 'x') + std::to_string(i));
                if (!store->Save())
                    _exit(3);
                // The number is reported only after Save has returned, so whatever the parent
                // reads must already be in the file. A write this small to a pipe is atomic, so
                // the parent never sees half a number.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i)
                    _exit(4);
            }
        }
        // The parent must close its own copy of the write end, or the draining loop below would
        // never reach end of file and would hang.
        close(pipeFds[1]);
        int32_t acknowledged = 0, value = 0;
        // Each round kills later than the last: after 20, 57, 94, 131, 168 and 205 reported saves.
        const int wanted = 20 + round * 37;
        for (int n = 0; n < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value; ++n)
            acknowledged = value;
        // A delay growing from 0 to 3500 microseconds moves the kill to different points within a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
        kill(child, SIGKILL);
        // Saves reported after our last read still count: drain them.
        while (read(pipeFds[0], &value, sizeof value) == sizeof value)
            acknowledged = value;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own, status " << status;

        LogCapture log;
        auto store = PreferencesStore::OpenFile(path);
        // Recovering from a killed writer is normal work for the store and must not be logged as a
        // problem.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        ASSERT_TRUE(store->HasKey("counter"));
        int32_t counter = std::get<int32_t>(*store->Get("counter"));
        EXPECT_GE(counter, acknowledged) << "a save that returned was lost";
        // One more than the last report is allowed, because the kill can fall between the return
        // of Save and the write to the pipe.
        EXPECT_LE(counter, acknowledged + 1);
        // The other two keys are worked out from the counter that was read, so a file mixing two
        // saves would fail here.
        EXPECT_EQ(store->Get("half"), PrefValue(float(counter) * 0.5f));
        EXPECT_EQ(store->Get("text"),
                  PrefValue(std::string(size_t(counter % 2000), 'x') + std::to_string(counter)));
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

TEST(PreferencesStoreSqlite, UnreadableFileIsMovedAsideAndAFreshStoreStarted) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string garbage = "this is not a preferences store\n";
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"text file", [&] { WriteFile(path, garbage); }},
        {"damaged pages",
         [&] {
             {
                 // The inner block closes the store before the file is read back, so the damage is
                 // done to a finished file. The 400 values of 200 bytes make 80000 bytes, well
                 // past the part left intact.
                 auto store = PreferencesStore::OpenFile(path);
                 for (int i = 0; i < 400; ++i)
                     store->Set("key" + std::to_string(i), std::string(200, 'v'));
                 ASSERT_TRUE(store->Save());
             }
             std::string bytes = ReadFile(path);
             // A failed ASSERT inside the lambda only returns from the lambda; the test itself
             // would carry on.
             ASSERT_GT(bytes.size(), 8192u);
             // The first 4096 bytes stay as they were, so the file still starts with a valid
             // SQLite header and the damage shows only when later pages are read. The text file
             // above fails at the header instead.
             for (size_t i = 4096; i < bytes.size(); ++i)
                 bytes[i] = char((i * 7919) & 0xff);
             WriteFile(path, bytes);
         }},
    };
    int expectedAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const std::string before = ReadFile(path);
        ++expectedAside;
        // The first case is moved to ".corrupt-1" and the second to ".corrupt-2", since an earlier
        // copy must not be overwritten.
        const std::string aside = path + ".corrupt-" + std::to_string(expectedAside);

        LogCapture log;
        auto store = PreferencesStore::OpenFile(path);
        EXPECT_TRUE(log.Contains(path, LogLevel::Warning));
        EXPECT_TRUE(log.Contains(aside, LogLevel::Warning));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_TRUE(ReadFile(aside) == before) << "the player's bytes must be kept as they were";
        EXPECT_TRUE(store->All().empty());
        store->Set("fresh", int32_t(1));
        ASSERT_TRUE(store->Save());
        // The store is closed first, so the value read next comes from the file and not from this
        // object's memory.
        store.reset();
        EXPECT_EQ(PreferencesStore::OpenFile(path)->Get("fresh"), PrefValue(int32_t(1)));
        // Only the live file goes; the copy moved aside stays, which is what pushes the next case
        // to a higher number.
        fs::remove(path);
    }
}

// Another program's database is neither converted nor moved aside, and a read-only opening
// (the listing of --print-prefs) refuses it; nothing in the file changes either way.
TEST(PreferencesStoreSqlite, AnotherProgramsDatabaseIsLeftAsItIs) {
    // The layouts come ever closer to the real one: a prefs table with other columns, a different
    // table, the expected columns with a user_version of 7, and the expected table beside an extra
    // one. A matching table is therefore not enough to accept a file.
    const char* const layouts[] = {
        "CREATE TABLE prefs(name TEXT, data BLOB)",
        "CREATE TABLE scores(player TEXT, points INTEGER)",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); PRAGMA user_version=7",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); CREATE TABLE other(x)",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        TempDir dir;
        const std::string path = dir.File("other.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, layout, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = ReadFile(path);

        std::string error;
        EXPECT_EQ(PreferencesStore::OpenReadOnly(path, error), nullptr);
        EXPECT_NE(error.find("not a preferences store"), std::string::npos) << error;

        LogCapture log;
        auto store = PreferencesStore::OpenFile(path);
        EXPECT_TRUE(store->Problem().starts_with("not a preferences store")) << store->Problem();
        EXPECT_TRUE(log.Contains(path, LogLevel::Error));
        store->Set("k", int32_t(1));
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->Save());
        // There are three failures but two lines: the opening logs one, the first Save another,
        // and the second Save stays quiet.
        EXPECT_EQ(log.Count(LogLevel::Error), 2)
            << "opening says why, and saving says once it cannot";
        store.reset();
        EXPECT_TRUE(ReadFile(path) == before) << "the file is untouched";
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST(PreferencesStoreSqlite, ReadOnlyOpeningChangesNothingAndRefusesWhatItCannotRead) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PreferencesStore::OpenFile(path);
        store->Set("CurrentLevel", int32_t(4));
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(path);
    std::string error;
    auto store = PreferencesStore::OpenReadOnly(path, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->Get("CurrentLevel"), PrefValue(int32_t(4)));
    // The reader is closed before the file is compared, so anything closing might write or leave
    // behind is caught as well.
    store.reset();
    EXPECT_TRUE(ReadFile(path) == before);
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));

    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
    };
    const Case cases[] = {{"missing.db", ""}, {"text.db", "not a database at all\n"}};
    for (const Case& c : cases) {
        const std::string file = dir.File(c.name);
        if (!c.bytes.empty())
            WriteFile(file, c.bytes);
        error.clear();
        EXPECT_EQ(PreferencesStore::OpenReadOnly(file, error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // For "missing.db" this expects that there is still no file: a read-only opening must not
        // create an empty database.
        EXPECT_EQ(fs::exists(file), !c.bytes.empty()) << "nothing is created";
        if (!c.bytes.empty()) {
            EXPECT_TRUE(ReadFile(file) == c.bytes) << "nor changed";
        }
        EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    }
}

// A store the player may read but not write (a read-only file in a read-only folder) still
// gives its progress; saving fails, and says so once. Root may write anything, so the check runs
// in a child process as an ordinary user.
TEST(PreferencesStoreSqlite, ReadOnlyStoreIsStillReadAndSaysOnceItCannotSave) {
    TempDir dir;
    const std::string folder = dir.File("ro");
    fs::create_directories(folder);
    const std::string path = folder + "/prefs.db";
    {
        auto store = PreferencesStore::OpenFile(path);
        store->Set("CurrentLevel", int32_t(6));
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the folder SQLite cannot create its side files there either; the
    // execute bits stay so that the path can still be entered.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // mkdtemp makes the outer folder for its owner alone, so other users need these bits to get
    // through to the store once the child has switched user.
    fs::permissions(fs::path(folder).parent_path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must change before the user, because a process that has given up root may no
        // longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        // An exception must not leave this block, or the child would unwind into the test runner
        // and carry on as a second copy of it.
        try {
            LogCapture log;
            auto store = PreferencesStore::OpenFile(path);
            if (store->Get("CurrentLevel") != PrefValue(int32_t(6))) {
                _exit(11);
            }
            store->Set("CurrentLevel", int32_t(7));
            if (store->Save() || store->Save())
                _exit(12);
            if (log.Count(LogLevel::Error) != 2)
                _exit(13);  // once at opening, once at saving
            // A failed save keeps the change in memory, so the session still sees 7 while the file
            // holds 6.
            if (store->Get("CurrentLevel") != PrefValue(int32_t(7)))
                _exit(14);
        } catch (...) {
            _exit(15);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 no user switch, 11 not read, 12 saved, 13 log lines, 14 lost, 15 threw";
    // Write permission has to come back before the test ends, or an ordinary user's TempDir could
    // not delete what is inside the folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(ReadFile(path) == before);
}

// A disk with no room left: the store is still read (no empty log is left to hide it from later
// readers), every failed save reaches the listener, and once there is room again the next save
// writes every change kept meanwhile. The file-size limit stands in for the full disk, in a
// child process so that nothing else is limited.
TEST(PreferencesStoreSqlite, AFullDiskStillReadsTheStoreAndTheNextSaveWithRoomWritesEverything) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PreferencesStore::OpenFile(path);
        store->Set("CurrentLevel", int32_t(3));
        store->Set("Coins", int32_t(40));
        ASSERT_TRUE(store->Save());
    }
    // Closing the last connection has removed the log, so an empty one found later in the child
    // can only come from opening under the limit.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            LogCapture log;
            int failures = 0;
            // The listener is process-wide and holds a reference to the local counter, so it is
            // cleared again before that counter goes out of scope.
            PreferencesStore::SetSaveFailedListener([&](const std::string&) { ++failures; });
            // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
            // ignored the write just fails, and the store sees an ordinary error.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered, since a process without privileges may raise it
            // again as far as the hard limit.
            const rlim_t room = limit.rlim_cur;
            limit.rlim_cur = 0;  // no file may grow
            setrlimit(RLIMIT_FSIZE, &limit);
            auto store = PreferencesStore::OpenFile(path);
            if (store->Get("CurrentLevel") != PrefValue(int32_t(3)))
                _exit(11);
            if (fs::exists(path + "-wal") && fs::file_size(path + "-wal") == 0)
                _exit(12);
            store->Set("CurrentLevel", int32_t(4));
            if (store->Save() || store->Save())
                _exit(13);
            // The listener hears both failed saves, while the log has one line from opening and
            // one for the two saves together.
            if (failures != 2 || log.Count(LogLevel::Error) != 2)
                _exit(14);  // each failure reported; logged once at opening and once at saving
            limit.rlim_cur = room;
            setrlimit(RLIMIT_FSIZE, &limit);
            // Nothing is set again before this save, so the 4 it writes must have been kept
            // through both failures.
            if (!store->Save())
                _exit(15);
            PreferencesStore::SetSaveFailedListener(nullptr);
        } catch (...) {
            _exit(16);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11 not read, 12 empty log left, 13 saved, 14 not "
                                         "reported, 15 not saved with room, 16 threw";
    auto store = PreferencesStore::OpenFile(path);
    EXPECT_EQ(store->Get("CurrentLevel"), PrefValue(int32_t(4)));
    // Coins was not touched in the child, so it shows that the late save left the other rows
    // alone.
    EXPECT_EQ(store->Get("Coins"), PrefValue(int32_t(40)));
    std::string error;
    EXPECT_NE(PreferencesStore::OpenReadOnly(path, error), nullptr) << error;
}

TEST(PreferencesStoreSqlite, UnreachableFileKeepsChangesInMemoryAndReportsSaveFailure) {
    TempDir dir;
    WriteFile(dir.File("plain-file"), "x");
    // A regular file stands where the folder would have to be, so creating the folder fails even
    // for root.
    const std::string path = dir.File("plain-file/prefs.db");  // a folder that cannot exist
    LogCapture log;
    auto store = PreferencesStore::OpenFile(path);
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
    store->Set("k", int32_t(4));
    EXPECT_EQ(store->Get("k"), PrefValue(int32_t(4)));
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(ReadFile(dir.File("plain-file")) == "x");  // nothing was moved aside
    EXPECT_FALSE(fs::exists(dir.File("plain-file.corrupt-1")));
}

TEST(PreferencesStore, DefaultPathFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because a later setenv may invalidate the pointers that getenv
    // returned; the pointers then serve only to tell whether a variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(PreferencesStore::DefaultPath(), "/data/xdg/stiltstride/prefs.db");
    // A relative XDG_DATA_HOME is ignored and the path falls back to the one under HOME, just as
    // when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(PreferencesStore::DefaultPath(), "/home/player/.local/share/stiltstride/prefs.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferencesStore::DefaultPath(), "/home/player/.local/share/stiltstride/prefs.db");

    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

TEST(PlayerPrefs, TypedGettersFallBackOnMissingOrOtherType) {
    // With no store given, PlayerPrefs still works and even Save succeeds, so this first half
    // needs no file.
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
    // Numbers are not converted between types: "i" holds the int 5, yet the float getter returns
    // the fallback 1.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    EXPECT_TRUE(PlayerPrefs::Save());

    TempDir dir;
    PlayerPrefs::SetStore(PreferencesStore::OpenFile(dir.File("p.db")));
    PlayerPrefs::SetInt("CurrentLevel", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetStore(nullptr);  // closes the file
    // The null store starts without the file's keys, so the 3 read after reopening must have come
    // from disk.
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    PlayerPrefs::SetStore(PreferencesStore::OpenFile(dir.File("p.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 3);
    // The current store outlives this test, so it is dropped here, before the TempDir deletes the
    // file under it.
    PlayerPrefs::SetStore(nullptr);
}
