/*
 * Checks progress that is kept between runs: the current livery, numbers and flags in the
 * preferences, the level counter in the save data, and the choice of a palette by level. The
 * livery and preference tests run on an in-memory store. The level counter goes through Tobrin
 * instead and needs a Bootstrap whose save data includes the gameplay bucket, which its test sets
 * up first.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/core/Bootstrap.h"
#include "game/progression/BucketGameplaySubmodule.h"
#include "game/progression/GameProgressManager.h"
#include "game/progression/LiveryManager.h"
#include "game/progression/PrefsExtension.h"
#include "game/progression/SimplePaletteManager.h"
#include "game/services/Tobrin.h"
#include "game/services/savedata/SaveDataInterface.h"

using namespace engine;
using TBGameplay::PrefsExtension;

namespace {
class ProgressionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
    // Refills the shared manager's two parallel lists, names and types, which must stay the same
    // length. Clearing them first makes the table exactly count entries long, whatever it held
    // before.
    LiveryManager* Liveries(int count) {
        LiveryManager* m = LiveryManager::Instance();
        m->m_liveryNames.clear();
        m->m_liveryTypes.clear();
        for (int i = 0; i < count; ++i) {
            m->m_liveryNames.push_back("Livery " + std::to_string(i));
            m->m_liveryTypes.push_back(i);
        }
        return m;
    }
};
}  // namespace

// Three liveries have the indexes 0 to 2. The step from 1 to 2 succeeds and is stored; at 2 the
// call returns false and leaves the stored index alone.
TEST_F(ProgressionTest, LiveryAdvancesToTheLastAndStops) {
    LiveryManager* m = Liveries(3);
    LiveryManager::SetCurrentLiveryIndex(1);
    EXPECT_FALSE(m->IsAtFinalLivery());
    EXPECT_TRUE(m->IncrementLivery());
    EXPECT_EQ(PlayerPrefs::GetInt("LiveryIndex"), 2);
    EXPECT_TRUE(m->IsAtFinalLivery());
    EXPECT_FALSE(m->IncrementLivery());
    EXPECT_EQ(PlayerPrefs::GetInt("LiveryIndex"), 2);
}

TEST_F(ProgressionTest, OneLiveryIsTheFinalOne) {
    EXPECT_TRUE(Liveries(1)->IsAtFinalLivery());
    // With nothing stored the index reads as 0, which is also the last index of a table of one.
    EXPECT_EQ(LiveryManager::GetCurrentLiveryIndex(), 0);
}

TEST_F(ProgressionTest, AStoredIndexOutsideTheTableIsReportedAndClamped) {
    LiveryManager* m = Liveries(3);
    LogCapture log;
    // An index past the end gives the last entry and a negative one the first, so the caller still
    // gets a usable name.
    EXPECT_EQ(m->GetLiveryName(7), "Livery 2");
    EXPECT_EQ(m->GetLiveryName(-1), "Livery 0");
    EXPECT_TRUE(log.Contains("livery index 7", LogLevel::Error));
}

TEST_F(ProgressionTest, LongsAreKeptAsTextAndBoolsAsOneOrZero) {
    // The default stands in for a missing or empty text only. Text that is there but cannot be
    // parsed gives 0, not the default.
    EXPECT_EQ(PrefsExtension::GetLong("missing", 77), 77);
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PrefsExtension::GetLong("empty", 5), 5);
    PlayerPrefs::SetString("letters", "abc");
    EXPECT_EQ(PrefsExtension::GetLong("letters", 5), 0);
    PlayerPrefs::SetString("blank", " 42");
    EXPECT_EQ(PrefsExtension::GetLong("blank", 5), 42);
    PrefsExtension::SetLong("neg", -5);
    EXPECT_EQ(PlayerPrefs::GetString("neg"), "-5");
    // This is 2^53 + 1, the first whole number a double cannot hold, so a detour through floating
    // point would change it.
    PrefsExtension::SetLong("big", 9007199254740993LL);
    EXPECT_EQ(PrefsExtension::GetLong("big", 0), 9007199254740993LL);
    EXPECT_EQ(PrefsExtension::ParseLong(" +12 "), 12);
    EXPECT_EQ(PrefsExtension::ParseLong("99999999999999999999"), 0) << "too large to parse";

    // Only a stored 1 reads as true. The default is not used here because the key exists.
    PlayerPrefs::SetInt("two", 2);
    EXPECT_FALSE(PrefsExtension::GetBool("two", true));
    PrefsExtension::SetBool("yes", true);
    EXPECT_EQ(PlayerPrefs::GetInt("yes"), 1);
    EXPECT_TRUE(PrefsExtension::GetBool("yes", false));
    EXPECT_TRUE(PrefsExtension::GetBool("absent", true));
}

namespace {
/// The project's save data: the gameplay kit's bucket beside the core ones.
class KitSaveData : public TBCore::SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<TBCore::BucketBase>>& buckets) override {
        buckets.push_back(std::make_unique<BucketGameplaySubmodule>());
    }
};

class GameProgressTest : public ServicesTest {};
}  // namespace

TEST_F(GameProgressTest, LevelCounterPersistsInTheKitsBucket) {
    GameObject* go = GameObject::Create("Bootstrap");
    // Bootstrap must have its save data interface before it comes on, so the object stays off
    // until both components are in place.
    go->SetActive(false);
    auto* bootstrap = go->AddComponent<TBCore::Bootstrap>();
    bootstrap->m_saveDataInterface = go->AddComponent<KitSaveData>();
    go->SetActive(true);
    // The level is stored before the progress manager is first asked for, so the 3 it reports
    // comes from the save data.
    Tobrin::SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 3);
    auto* progress = TBGameplay::GameProgressManager::Instance();
    EXPECT_EQ(TBGameplay::GameProgressManager::Level(), 3);
    progress->LevelCompleted();
    progress->LevelCompleted();
    // Two completions take 3 to 5, both in the manager's own field and in the saved value.
    EXPECT_EQ(progress->m_currentLevel, 5);
    EXPECT_EQ(Tobrin::GetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 0), 5);
    std::map<std::string, TBCore::BucketBase*> owners;
    BucketGameplaySubmodule bucket;
    // AddKeys enters the bucket's own address under its keys; the map only points to the bucket
    // and does not own it.
    bucket.AddKeys(owners);
    EXPECT_EQ(owners.at("simple_bank_money"), &bucket);
    EXPECT_EQ(owners.at("progress_manager_level"), &bucket);
    EXPECT_EQ(bucket.GetBucketKey(), "BUCKET_GAMEPLAYSUBMODULE");
}

TEST_F(GameProgressTest, PalettesRepeatInListOrder) {
    auto* palettes = TBGameplay::SimplePaletteManager::Instance();
    // The palettes are all made alike, so the checks compare pointers to tell which one was
    // returned.
    for (int i = 0; i < 3; ++i)
        palettes->m_palettes.push_back(std::make_shared<TBGameplay::SimplePaletteScriptable>());
    EXPECT_EQ(palettes->GetPaletteForLevel(0), palettes->m_palettes[0]);
    EXPECT_EQ(palettes->GetPaletteForLevel(3), palettes->m_palettes[0]);
    // The level wraps around the list by remainder: 7 % 3 is 1, as 3 % 3 is 0 above.
    EXPECT_EQ(palettes->GetPaletteForLevel(7), palettes->m_palettes[1]);
}
