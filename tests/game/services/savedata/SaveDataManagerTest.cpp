/*
 * Runs the save manager from its typed setters down to the text in the preferences store and back.
 * A setter changes the bucket that owns the key, in memory only; Save writes the changed buckets,
 * each as a JSON document whose data is the bucket's table as JSON, gzipped and in Base64;
 * Initialise reads the documents back. Tests of persistence therefore go set, Save, Restart, get,
 * since without Restart a read would only show the value in memory. Many reads pass a default that
 * differs from the expected value, so that a lost entry cannot pass for a kept one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/services/savedata/Base64.h"
#include "game/services/savedata/BucketAudio.h"
#include "game/services/savedata/Gzip.h"
#include "game/services/savedata/SaveDataInterface.h"
#include "game/services/savedata/SaveDataJson.h"
#include "game/services/savedata/SaveDataManager.h"

using namespace TBCore;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefValue;

namespace {

/// Each test runs on a fresh in-memory preferences store; Restart simulates a new process
/// start on the same store.
class SaveData : public testing::Test {
protected:
    void SetUp() override {
        // The store has to be in place before Initialise, which loads the buckets from it.
        PlayerPrefs::SetStore(engine::PreferencesStore::CreateInMemory());
        m_manager = std::make_unique<SaveDataManager>();
        m_manager->Initialise(nullptr);
    }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
    // The new manager knows only what reached the store, so changes the old one had not saved are
    // lost.
    void Restart() {
        m_manager = std::make_unique<SaveDataManager>();
        m_manager->Initialise(nullptr);
    }
    /// The decoded table stored under bucketKey.
    static SaveValue StoredTable(const std::string& bucketKey) {
        // Undoes the steps of a save in reverse: outer JSON, Base64, gzip, inner JSON. The entry
        // must be a compressed document as Save writes it, because the steps after the first take
        // their results for granted.
        std::string doc = PlayerPrefs::GetString(bucketKey);
        engine::Result<SaveValue> document = SaveDataJson::Parse(doc);
        EXPECT_TRUE(bool(document));
        const SaveValue::Object& object = *document->As<SaveValue::Object>();
        std::string zipped = *Base64::Decode(*object.at("data").As<std::string>());
        return *SaveDataJson::Parse(*Gzip::Decompress(zipped));
    }
    std::unique_ptr<SaveDataManager> m_manager;
};

// Adds the quotes but escapes nothing, so the text must hold no quote or backslash; Base64 text
// never does.
std::string Quoted(const std::string& text) {
    return std::string(1, '"').append(text).append(1, '"');
}

}  // namespace

TEST_F(SaveData, SaveAndReloadKeepValuesWithTheirTypes) {
    m_manager->SetInt("MUSIC_ENABLED", "", 7);
    m_manager->SetFloat("SFX_ENABLED", "_f", 0.5f);
    m_manager->SetBool("SFX_ENABLED", "", true);
    // Longs are kept as decimal text, which is why the raw entry below is a string while GetLong
    // returns the number.
    m_manager->SetLong("stats_install_time", "", 1767225600123);
    m_manager->SetString("current_install_version", "", "0.0.1.0");
    m_manager->Save();
    Restart();

    const BucketBase* audio = m_manager->GetBucketForKey("MUSIC_ENABLED");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(*audio->Find("MUSIC_ENABLED"), SaveValue(int32_t(7)));
    // Key and sub-key are joined as they stand, so this entry and the plain SFX_ENABLED live side
    // by side in one bucket.
    EXPECT_EQ(*audio->Find("SFX_ENABLED_f"), SaveValue(0.5f));
    EXPECT_EQ(*audio->Find("SFX_ENABLED"), SaveValue(int32_t(1)));  // bools are kept as 1 and 0
    const BucketBase* stats = m_manager->GetBucketForKey("stats_install_time");
    EXPECT_EQ(*stats->Find("stats_install_time"), SaveValue("1767225600123"));
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 0), 7);
    EXPECT_EQ(m_manager->GetFloat("SFX_ENABLED", "_f", 0), 0.5f);
    EXPECT_TRUE(m_manager->GetBool("SFX_ENABLED", "", false));
    EXPECT_EQ(m_manager->GetLong("stats_install_time", "", 0), 1767225600123);
    EXPECT_EQ(m_manager->GetString("current_install_version", "", ""), "0.0.1.0");
}

TEST_F(SaveData, TenAndElevenDigitIntegersComeBackByTheLengthRule) {
    // Written as they would arrive from another build that stored them as numbers.
    for (const auto& [subKey, value] :
         {std::pair{"a", int64_t(3000000000)}, std::pair{"b", int64_t(2000000000)},
          std::pair{"c", int64_t(-2000000000)}, std::pair{"d", int64_t(99999999999)},
          std::pair{"e", int64_t(INT32_MIN)}})
        m_manager->SetValue("stats_boot_count", subKey, SaveValue(value));
    // SetValue stores the int64 as a number, where SetLong would store text. After the reload the
    // kind follows from the magnitude: 2000000000 is below 2^31 = 2147483648 and returns as an
    // int32, while 3000000000 stays an int64.
    m_manager->Save();
    Restart();
    const BucketBase* stats = m_manager->GetBucketForKey("stats_boot_count");
    EXPECT_EQ(*stats->Find("stats_boot_counta"), SaveValue(int64_t(3000000000)));
    EXPECT_EQ(*stats->Find("stats_boot_countb"), SaveValue(int32_t(2000000000)));
    EXPECT_EQ(*stats->Find("stats_boot_countc"), SaveValue(int32_t(-2000000000)));
    EXPECT_EQ(*stats->Find("stats_boot_countd"), SaveValue(int64_t(99999999999)));
    EXPECT_EQ(*stats->Find("stats_boot_counte"),
              SaveValue(int64_t(INT32_MIN)));  // magnitude 2^31 is not below it
    // An int read still gets INT32_MIN back; a long read accepts the stored numbers too.
    EXPECT_EQ(m_manager->GetInt("stats_boot_count", "e", 0), INT32_MIN);
    EXPECT_EQ(m_manager->GetLong("stats_boot_count", "a", 0), 3000000000);
}

TEST_F(SaveData, FirstSaveWritesOnlyChangedBucketsAsCompressedDocuments) {
    // Starting on an empty store writes nothing, so the entry counted below can only come from
    // Save.
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
    m_manager->SetBool("haptic_enabled", "", false);
    m_manager->Save();
    auto all = PlayerPrefs::Store().All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.begin()->first, "BUCKET_HAPTIC_MANAGER");

    engine::Result<SaveValue> document =
        SaveDataJson::Parse(PlayerPrefs::GetString("BUCKET_HAPTIC_MANAGER"));
    ASSERT_TRUE(bool(document));
    const SaveValue::Object& object = *document->As<SaveValue::Object>();
    EXPECT_EQ(object.at("version"), SaveValue("0.0.1.0"));
    EXPECT_EQ(object.at("compressed"), SaveValue(true));
    // The table lists just the key that was set: defaults for the bucket's other keys are not
    // written.
    EXPECT_EQ(StoredTable("BUCKET_HAPTIC_MANAGER"),
              SaveValue(SaveValue::Object{{"haptic_enabled", SaveValue(int32_t(0))}}));

    // An unchanged bucket is not rewritten on the next save.
    PlayerPrefs::SetString("BUCKET_HAPTIC_MANAGER", "sentinel");
    // The sentinel now sits where the haptic document was, and a rewrite of that bucket would
    // replace it. Only the audio bucket has a change to save.
    m_manager->SetInt("MUSIC_ENABLED", "", 1);
    m_manager->Save();
    EXPECT_EQ(PlayerPrefs::GetString("BUCKET_HAPTIC_MANAGER"), "sentinel");
    EXPECT_TRUE(PlayerPrefs::HasKey("Audio"));
}

TEST_F(SaveData, TheStoredGzipPassesGzipTest) {
    for (int i = 0; i < 50; ++i)
        m_manager->SetInt("stats_boot_count", std::string("_").append(std::to_string(i)), i * 37);
    m_manager->Save();
    engine::Result<SaveValue> document =
        SaveDataJson::Parse(PlayerPrefs::GetString("BUCKET_USE_STATS"));
    std::string zipped =
        *Base64::Decode(*document->As<SaveValue::Object>()->at("data").As<std::string>());
    // The process id keeps test runs on the same machine from using each other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        (std::string("stilt-bucket-") + std::to_string(getpid()) + ".gz"))
                           .string();
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before gzip opens it.
    std::ofstream(path, std::ios::binary) << zipped;
    // gzip -t checks the stream and its checksum without writing output, and exits with 0 if they
    // are sound. The gzip command must be installed where the test runs.
    EXPECT_EQ(std::system(("gzip -t '" + path + "'").c_str()), 0);
    std::filesystem::remove(path);
}

TEST_F(SaveData, LegacyDocumentWithoutCompressedIsTheTable) {
    PlayerPrefs::SetString("Audio", "{\"MUSIC_ENABLED\":0, \"SFX_ENABLED\":1}");
    PlayerPrefs::SetString("BUCKET_HAPTIC_MANAGER", "{\"compressed\":false, \"haptic_enabled\":0}");
    Restart();
    // Each default is the opposite of the stored value, so a document that failed to load would
    // show at once.
    EXPECT_FALSE(m_manager->GetBool("MUSIC_ENABLED", "", true));
    EXPECT_TRUE(m_manager->GetBool("SFX_ENABLED", "", false));
    EXPECT_FALSE(m_manager->GetBool("haptic_enabled", "", true));
}

TEST_F(SaveData, EachKindOfCorruptEntryStartsTheBucketEmptyAndKeepsTheText) {
    const std::string goodTable = SaveDataJson::Serialize(
        SaveValue(SaveValue::Object{{"MUSIC_ENABLED", SaveValue(int32_t(0))}}));
    const std::string zippedGood = Base64::Encode(Gzip::Compress(goodTable));
    // Puts the data in verbatim; the caller supplies the quotes, which lets a case choose what the
    // field holds.
    auto document = [](const std::string& data) {
        std::string text = "{\"version\":\"0.0.1.0\", \"compressed\":true, \"data\":";
        return text.append(data).append("}");
    };
    struct Case {
        const char* what;
        PrefValue stored;
    };
    // The first six cases each get one stage further before they fail: outer JSON, object, Base64,
    // gzip, inner JSON, inner object. The others break the document's fields or the type of the
    // entry. The case with a wrong flag carries good data, so only the flag can cause its failure.
    const Case cases[] = {
        {"not JSON", std::string("{\"version\":\"0.0.1.0\", \"compr")},
        {"not an object", std::string("[1, 2, 3]")},
        {"data not Base64", document("\"@@not base64@@\"")},
        {"data not gzip", document(Quoted(Base64::Encode("plain bytes, no gzip here")))},
        {"data gzip of non-JSON", document(Quoted(Base64::Encode(Gzip::Compress("{oops"))))},
        {"data not an object", document(Quoted(Base64::Encode(Gzip::Compress("[true]"))))},
        {"data missing", std::string("{\"compressed\":true}")},
        {"compressed not a bool",
         std::string("{\"compressed\":\"yes\", \"data\":").append(Quoted(zippedGood)).append("}")},
        {"entry not text", int32_t(12)},
    };
    // The cases share one store and earlier backups stay in it, so the number in the backup key
    // goes up: the third case leaves Audio.corrupt-3.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        PlayerPrefs::Store().Set("Audio", c.stored);
        // Capturing starts before Restart because the warnings are logged while the manager loads.
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains("Audio", LogLevel::Warning));
        const std::string backupKey = "Audio.corrupt-" + std::to_string(n);
        EXPECT_TRUE(log.Contains(backupKey, LogLevel::Warning));
        if (std::string(c.what) == "data not gzip") {
            EXPECT_TRUE(
                log.Contains("\"data\" cannot be expanded (not valid gzip", LogLevel::Warning));
        }
        // Compared as a stored value and not as text, so the last case must keep its integer 12 as
        // an integer.
        EXPECT_EQ(PlayerPrefs::Store().Get(backupKey), std::optional<PrefValue>(c.stored));
        EXPECT_FALSE(PlayerPrefs::HasKey("Audio"));  // not copied again at the next start
        EXPECT_TRUE(m_manager->GetBucketForKey("MUSIC_ENABLED")->Data().empty());
        EXPECT_TRUE(m_manager->GetBool("MUSIC_ENABLED", "", true));
        // The other buckets are untouched and the bucket works again.
        m_manager->SetBool("MUSIC_ENABLED", "", false);
        // Saving false and reading it after a restart against a default of true proves that the
        // bucket writes and loads again. The next case then overwrites this entry.
        m_manager->Save();
        Restart();
        EXPECT_FALSE(m_manager->GetBool("MUSIC_ENABLED", "", true));
    }
    // The good document of the same shape loads.
    PlayerPrefs::SetString("Audio", document(Quoted(zippedGood)));
    // A new capture, so the count covers this start alone. It also shows that the nine backups in
    // the store cause no warnings of their own.
    LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(m_manager->GetBool("MUSIC_ENABLED", "", true));
}

TEST_F(SaveData, DeleteKeyOfAnAbsentKeyKeepsPendingWrites) {
    // The value is 0 and the default below is 5, so a lost write would be noticed.
    m_manager->SetInt("MUSIC_ENABLED", "", 0);
    m_manager->DeleteKey("SFX_ENABLED", "");  // absent: the bucket keeps its unsaved change
    m_manager->Save();
    Restart();
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 5), 0);

    // Deleting a present key is a change that the next save writes.
    m_manager->DeleteKey("MUSIC_ENABLED", "");
    // Deleting leaves the stored document as it was until Save; the flag is what makes Save write
    // this bucket.
    EXPECT_TRUE(m_manager->GetBucketForKey("MUSIC_ENABLED")->NeedsSaveToDisk());
    m_manager->Save();
    Restart();
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 5), 5);
}

TEST_F(SaveData, WritesToAKeyNoBucketOwnsAreRefusedWithAnError) {
    LogCapture log;
    // None of the core buckets owns this key; the project's bucket further down claims it.
    m_manager->SetInt("simple_bank_money", "", 100);
    EXPECT_TRUE(log.Contains("simple_bank_money", LogLevel::Error));
    // The default comes back, so the refused value was not kept in memory either.
    EXPECT_EQ(m_manager->GetInt("simple_bank_money", "", -1), -1);
    m_manager->Save();
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
}

TEST_F(SaveData, ReadsFallBackToTheBarePreferencesKeyAndJoinSubKeysWithoutSeparator) {
    // Written straight to the preferences, past the manager. A read looks in the bucket first,
    // then for a preference under the bare key, and only then takes the default.
    PlayerPrefs::SetInt("stats_boot_count", 41);
    PlayerPrefs::SetFloat("interstitials_watched", 2.5f);
    PlayerPrefs::SetString("original_install_version", "0.0.0.9");
    EXPECT_EQ(m_manager->GetInt("stats_boot_count", "", 0), 41);
    EXPECT_EQ(m_manager->GetInt("stats_boot_count", "_x", 0), 41);  // the sub-key plays no part
    EXPECT_EQ(m_manager->GetFloat("interstitials_watched", "", 0), 2.5f);
    EXPECT_EQ(m_manager->GetString("original_install_version", "", ""), "0.0.0.9");
    EXPECT_EQ(m_manager->GetLong("stats_boot_count", "", -3), -3);  // longs have no fallback
    m_manager->SetInt("stats_boot_count", "", 1);
    // The bucket now holds 1, which hides the 41 still in the preferences.
    EXPECT_EQ(m_manager->GetInt("stats_boot_count", "", 0), 1);

    m_manager->SetInt("stats_session_count", "ab", 9);
    EXPECT_NE(m_manager->GetBucketForKey("stats_session_count")->Find("stats_session_countab"),
              nullptr);
    EXPECT_EQ(m_manager->GetInt("stats_session_count", "ab", 0), 9);
    // The value 9 belongs to the joined key stats_session_countab, so a read without the sub-key
    // finds nothing and returns the default.
    EXPECT_EQ(m_manager->GetInt("stats_session_count", "", 0), 0);
}

TEST_F(SaveData, LongsAndTypeErrors) {
    m_manager->SetLong("stats_install_time", "", -5);
    EXPECT_EQ(m_manager->GetLong("stats_install_time", "", 0), -5);
    EXPECT_EQ(m_manager->GetLong("accumulative_session_time", "", 77), 77);
    // The largest int64 has to come back exactly; on a way through floating point it would be
    // rounded.
    m_manager->SetLong("accumulative_session_time", "", INT64_MAX);
    EXPECT_EQ(m_manager->GetLong("accumulative_session_time", "", 0), INT64_MAX);

    LogCapture log;
    // A value of the wrong type gives the caller's default and one error. The three mismatches are
    // text read as an int, text that is no number read as a long, and an int read as a string,
    // which makes the count 3.
    m_manager->SetString("stats_boot_count", "", "seven");
    EXPECT_EQ(m_manager->GetInt("stats_boot_count", "", 3), 3);
    EXPECT_TRUE(log.Contains("stats_boot_count", LogLevel::Error));
    m_manager->SetString("stats_install_time", "", "soon");
    EXPECT_EQ(m_manager->GetLong("stats_install_time", "", 4), 4);
    m_manager->SetInt("current_install_version", "", 1);
    EXPECT_EQ(m_manager->GetString("current_install_version", "", "d"), "d");
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    m_manager->SetFloat("interstitials_watched", "", NAN);  // refused: it would not load again
    // The refused write left no entry behind, so the read returns its default.
    EXPECT_EQ(m_manager->GetFloat("interstitials_watched", "", 1.0f), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(SaveData, ListsAndDictionariesRoundTrip) {
    m_manager->SetList<int32_t>("vendor_id", "_ints", {1, -2, 3000});
    // Mixes a value beyond the int32 range, 2^40, with one that would fit an int32; both have to
    // come back as int64.
    m_manager->SetList<int64_t>("vendor_id", "_longs", {int64_t(1) << 40, -1});
    m_manager->SetList<std::string>("vendor_id", "_names", {"a", "b \"c\""});
    m_manager->SetList<bool>("vendor_id", "_flags", {true, false});
    m_manager->SetDictionary<std::string, float>("vendor_id", "_weights",
                                                 {{"x", 0.5f}, {"y", -2.25f}});
    // Keys of JSON objects are strings, so this map checks that integer keys, a negative one among
    // them, come back as integers.
    m_manager->SetDictionary<int32_t, int64_t>("vendor_id", "_ids", {{-1, 5000000000}, {7, 1}});
    m_manager->Save();
    Restart();
    // The extra parentheses keep the commas inside braces and template arguments from being taken
    // as separators between the macro's arguments.
    EXPECT_EQ(m_manager->GetList<int32_t>("vendor_id", "_ints"),
              (std::vector<int32_t>{1, -2, 3000}));
    EXPECT_EQ(m_manager->GetList<int64_t>("vendor_id", "_longs"),
              (std::vector<int64_t>{int64_t(1) << 40, -1}));
    EXPECT_EQ(m_manager->GetList<std::string>("vendor_id", "_names"),
              (std::vector<std::string>{"a", "b \"c\""}));
    EXPECT_EQ(m_manager->GetList<bool>("vendor_id", "_flags"), (std::vector<bool>{true, false}));
    EXPECT_EQ((m_manager->GetDictionary<std::string, float>("vendor_id", "_weights")),
              (std::map<std::string, float>{{"x", 0.5f}, {"y", -2.25f}}));
    EXPECT_EQ((m_manager->GetDictionary<int32_t, int64_t>("vendor_id", "_ids")),
              (std::map<int32_t, int64_t>{{-1, 5000000000}, {7, 1}}));
    EXPECT_TRUE(m_manager->GetList<int32_t>("vendor_id", "_missing").empty());

    // Names cannot be read as integers, and neither can the keys x and y. Each mismatch gives an
    // empty collection and one error, not the part that could be converted.
    LogCapture log;
    EXPECT_TRUE(m_manager->GetList<int32_t>("vendor_id", "_names").empty());
    EXPECT_TRUE((m_manager->GetDictionary<int32_t, float>("vendor_id", "_weights").empty()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SaveData, DeleteAllEmptiesEveryBucketAndWritesThemEmpty) {
    m_manager->SetInt("MUSIC_ENABLED", "", 0);
    m_manager->SetInt("haptic_enabled", "", 0);
    m_manager->Save();
    // Both values are already in the store, so DeleteAll has something to clear. The Save after it
    // carries the deletion to the store.
    m_manager->DeleteAll();
    m_manager->Save();
    Restart();
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 1), 1);
    EXPECT_EQ(m_manager->GetInt("haptic_enabled", "", 1), 1);
    // The bucket's document stays in the store with an empty table; its entry is not removed.
    EXPECT_EQ(StoredTable("Audio"), SaveValue(SaveValue::Object{}));
}

TEST_F(SaveData, PauseAndQuitSaveToTheDurableStore) {
    std::string path = (std::filesystem::temp_directory_path() /
                        (std::string("stilt-save-") + std::to_string(getpid()) + ".db"))
                           .string();
    // Uses a store backed by a file, because reopening that file shows what really reached the
    // disk.
    PlayerPrefs::SetStore(engine::PreferencesStore::OpenFile(path));
    Restart();
    m_manager->SetInt("MUSIC_ENABLED", "", 0);
    m_manager->DoOnApplicationPause(false);  // resuming saves nothing
    // Opens the file again without a pause or quit in between. The default 1 in the next read
    // shows that the 0 set above was never written.
    PlayerPrefs::SetStore(engine::PreferencesStore::OpenFile(path));
    Restart();
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 1), 1);
    m_manager->SetInt("MUSIC_ENABLED", "", 0);
    // Pausing has to save the first key and quitting the second, which is set only after the
    // pause. Each 0 read below thus vouches for one of the two calls.
    m_manager->DoOnApplicationPause(true);
    m_manager->SetInt("SFX_ENABLED", "", 0);
    m_manager->DoOnApplicationQuit();
    PlayerPrefs::SetStore(engine::PreferencesStore::OpenFile(path));
    Restart();
    EXPECT_EQ(m_manager->GetInt("MUSIC_ENABLED", "", 1), 0);
    EXPECT_EQ(m_manager->GetInt("SFX_ENABLED", "", 1), 0);
    // The store is let go before its files are deleted.
    PlayerPrefs::SetStore(nullptr);
    // SQLite keeps the -wal and -shm files beside a database in write-ahead mode.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);
}

namespace {
// Claims one free key and one that is taken, to show that a conflict costs the bucket only the
// contested key.
class ProjectBucket final : public BucketBase {
public:
    void AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) override {
        RegisterKey(keyBucketDict, "simple_bank_money");
        RegisterKey(keyBucketDict, "MUSIC_ENABLED");  // owned by the audio bucket already
    }
    std::string GetBucketKey() const override { return "BUCKET_PROJECT"; }
};
// The project's hook into Initialise: the buckets it appends are handed over to the manager
// through unique_ptr.
class ProjectSaveData final : public SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<ProjectBucket>());
    }
};
}  // namespace

TEST_F(SaveData, ProjectBucketsJoinTheCoreOnesAndAKeyHasOneOwner) {
    ProjectSaveData project;
    // The conflict is reported during Initialise, so the capture has to exist before the manager
    // is set up.
    LogCapture log;
    m_manager = std::make_unique<SaveDataManager>();
    m_manager->Initialise(&project);
    EXPECT_TRUE(log.Contains("MUSIC_ENABLED", LogLevel::Error));
    // The four core buckets come first and the project's is added after them, at index 4. That
    // order also decides ownership: the audio bucket has registered MUSIC_ENABLED by the time the
    // project's bucket asks for it, and keeps it.
    ASSERT_EQ(m_manager->Buckets().size(), 5u);
    EXPECT_EQ(m_manager->Buckets()[4]->GetBucketKey(), "BUCKET_PROJECT");
    EXPECT_EQ(m_manager->GetBucketForKey("simple_bank_money")->GetBucketKey(), "BUCKET_PROJECT");
    EXPECT_EQ(m_manager->GetBucketForKey("MUSIC_ENABLED")->GetBucketKey(), "Audio");
    // Adding a second bucket of a kind already present returns the existing one, so its keys keep
    // their owner.
    EXPECT_EQ(m_manager->AddBucket(std::make_unique<BucketAudio>(), false),
              m_manager->GetBucketForKey("SFX_ENABLED"));
}
