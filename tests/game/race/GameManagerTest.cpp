/*
 * Checks the player's saved progress: level, best score, chosen car, experience and the counters
 * that limit how often the FTUE may play. Much of it goes through static calls that work on the
 * preferences store before any manager exists, while the experience table and the car list are
 * fields of the live manager. Creating a manager has a side effect that the cases rely on: it adds
 * one to the boot count and sets the repeat count to zero. Cases that need particular counter
 * values therefore either seed them before Create or don't call it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/GameManager.h"

using namespace engine;

namespace {
class GameManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
    // Entry n of the table is the mileage that must be exceeded to leave experience level n, so
    // the default allows two level-ups.
    GameManager* Create(std::vector<int> xpTable = {100, 200}) {
        GameObject* go = GameObject::Create("GameManager");
        go->SetActive(false);  // fields first, as a scene file sets them, then the creation hook
        auto* gm = go->AddComponent<GameManager>();
        gm->m_xpTable = std::move(xpTable);
        go->SetActive(true);
        return gm;
    }
};
}  // namespace

TEST_F(GameManagerTest, FreshInstallReadsZeroAndCountsTheStart) {
    EXPECT_EQ(GameManager::GetCurrentLevel(), 0);
    EXPECT_EQ(GameManager::GetBestScore(), 0);
    EXPECT_EQ(GameManager::GetCurrentCarIndex(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::XPLEVEL), 0);
    Create();
    EXPECT_EQ(PlayerPrefs::GetInt("FtueBootCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FtueRepeatCount"), 0);
}

TEST_F(GameManagerTest, KeysAreTheStoredOnes) {
    // The progress store's keys are shared with earlier installs: their spelling is the format.
    GameManager::IncCurrentLevel();
    GameManager::IncCurrentLevel();
    GameManager::SetBestScore(7);
    GameManager::SetCurrentCarIndex(3);
    Create();
    GameManager::AddXP(40);
    GameManager::OnFTUEPlayed();
    // Reading the raw entries checks the type as well as the key: at() throws on a missing key and
    // std::get on a value that isn't an int32_t.
    const auto all = PlayerPrefs::Store().All();
    EXPECT_EQ(std::get<int32_t>(all.at("CurrentLevel")), 2);
    EXPECT_EQ(std::get<int32_t>(all.at("Score")), 7);
    EXPECT_EQ(std::get<int32_t>(all.at("CarIndex")), 3);
    EXPECT_EQ(std::get<int32_t>(all.at("Mileage")), 40);
    EXPECT_EQ(std::get<int32_t>(all.at("FtueBootCount")), 1);
    EXPECT_EQ(std::get<int32_t>(all.at("FtueRepeatCount")), 1);
}

TEST_F(GameManagerTest, BestScoreOnlyRises) {
    GameManager::SetBestScore(5);
    GameManager::SetBestScore(3);
    EXPECT_EQ(GameManager::GetBestScore(), 5);
    GameManager::SetBestScore(5);
    EXPECT_EQ(GameManager::GetBestScore(), 5);
    GameManager::SetBestScore(6);
    EXPECT_EQ(GameManager::GetBestScore(), 6);
}

// The comparison is strict: 100 > 100 fails, then 101 > 100 passes and the entry is subtracted,
// leaving a mileage of 1.
TEST_F(GameManagerTest, ExperienceMustExceedTheTableEntry) {
    Create({100, 200});
    EXPECT_FALSE(GameManager::AddXP(100)) << "reaching 100 is not exceeding it";
    EXPECT_TRUE(GameManager::AddXP(1));
    EXPECT_EQ(PlayerPrefs::GetInt("XPLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Mileage"), 1);
}

TEST_F(GameManagerTest, OneLevelPerCallAndTheSurplusWaits) {
    Create({100, 200});
    // 350 - 100 leaves 250, already above the next entry of 200, yet the level rises by only one.
    // The next call, even with 0, takes the second step: 250 - 200 = 50.
    EXPECT_TRUE(GameManager::AddXP(350));
    EXPECT_EQ(PlayerPrefs::GetInt("XPLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Mileage"), 250);
    EXPECT_TRUE(GameManager::AddXP(0));
    EXPECT_EQ(PlayerPrefs::GetInt("XPLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Mileage"), 50);
    EXPECT_FALSE(GameManager::AddXP(1000)) << "past the table's end only mileage grows";
    EXPECT_EQ(PlayerPrefs::GetInt("XPLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Mileage"), 1050);
}

TEST_F(GameManagerTest, LevelUpLevels) {
    GameManager* gm = Create();
    // Indexed by level from 0, so the level-up levels are 1, 3, 5, 8 and 11; the two checks after
    // the loop expect none beyond the table.
    const bool expected[] = {false, true,  false, true,  false, true,
                             false, false, true,  false, false, true};
    for (int level = 0; level < 12; ++level)
        EXPECT_EQ(gm->IsALevelUpLevel(level), expected[level]) << level;
    EXPECT_FALSE(gm->IsALevelUpLevel(12));
    EXPECT_FALSE(gm->IsALevelUpLevel(100));
}

TEST_F(GameManagerTest, FtueMayPlayTwiceThenOnceThenNever) {
    struct Case {
        int boot, repeat;
        bool ok;
    };
    // The first boot allows plays while the repeat count is below 2, the third only at 0, and from
    // the fourth on even 0 is refused. No manager is created here, since that would change the
    // seeded counters.
    const Case cases[] = {{1, 0, true},  {1, 1, true},  {1, 2, false}, {2, 0, true}, {3, 0, true},
                          {3, 1, false}, {4, 0, false}, {4, 1, false}, {9, 0, false}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("FtueBootCount", c.boot);
        PlayerPrefs::SetInt("FtueRepeatCount", c.repeat);
        EXPECT_EQ(GameManager::IsOKToPlayFTUE(), c.ok)
            << "boot " << c.boot << " repeat " << c.repeat;
    }
}

TEST_F(GameManagerTest, EachStartResetsTheRepeatsAndCountsItself) {
    // Boot 2 becomes 3 and the 5 repeats become 0, which allows one play; recording that play
    // makes the repeat count 1 and closes it again.
    PlayerPrefs::SetInt("FtueBootCount", 2);
    PlayerPrefs::SetInt("FtueRepeatCount", 5);
    Create();
    EXPECT_EQ(PlayerPrefs::GetInt("FtueBootCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FtueRepeatCount"), 0);
    EXPECT_TRUE(GameManager::IsOKToPlayFTUE());
    GameManager::OnFTUEPlayed();
    EXPECT_FALSE(GameManager::IsOKToPlayFTUE());
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndLeavesTheCounters) {
    GameManager* first = Create();
    GameManager* second = Create();
    // The duplicate is destroyed by the end of the next frame, so it is watched through a Ref,
    // which then tests false; the raw pointer must not be used after that.
    Ref<GameObject> secondObject(second->GetGameObject());
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(PlayerPrefs::GetInt("FtueBootCount"), 1);
    Frames(1);
    EXPECT_FALSE(secondObject) << "the duplicate's object is destroyed";
    EXPECT_EQ(GameManager::Instance(), first);
}

TEST_F(GameManagerTest, CarsPastTheEndUseTheLast) {
    GameManager* gm = Create();
    // With two cars the last index is 1, so 5 and 9 both resolve to the truck. Names come from the
    // model objects, in upper case.
    gm->m_carModels = {GameObject::Create("Racer"), GameObject::Create("Truck")};
    EXPECT_EQ(GameManager::GetCarName(0), "RACER");
    EXPECT_EQ(GameManager::GetCarName(5), "TRUCK");
    GameManager::SetCurrentCarIndex(9);
    EXPECT_EQ(GameManager::GetCurrentCarModel(), gm->m_carModels[1].Get());
}

TEST_F(GameManagerTest, NoCarsIsReportedNotACrash) {
    Create();
    // The car list is left empty, so there is no last entry to fall back on: the lookups give null
    // and an empty name, and an error naming the field is logged.
    LogCapture log;
    EXPECT_EQ(GameManager::GetCarModel(0), nullptr);
    EXPECT_EQ(GameManager::GetCarName(2), "");
    EXPECT_TRUE(log.Contains("m_carModels", LogLevel::Error));
}
