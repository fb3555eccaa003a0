/*
 * Checks how XP turns into levels and progress, and how the manager announces, stores and restores
 * them. Experience does the counting against a table of thresholds; ExperienceManager passes XP on
 * to it, raises LevelUp and XPChanged, and writes to the preferences when saving is on. The
 * fixture swaps in an in-memory preferences store, which outlives an engine reset within a test
 * and so can stand for a second run of the game. The last test takes the table and the scene from
 * JSON files instead of building them in code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetFolderTest.h"
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/progression/Experience.h"
#include "game/progression/ExperienceManager.h"

using namespace engine;
using TBGameplay::ExpData;
using TBGameplay::Experience;
using TBGameplay::ExperienceManager;

namespace {

// Rewards run 10, 11, 12 by row, so an announced reward tells which row it came from: reaching
// level 1 announces 11, the reward of row 1.
std::shared_ptr<ExpData> Table(std::vector<int> thresholds) {
    auto table = std::make_shared<ExpData>();
    int reward = 10;
    for (int t : thresholds)
        table->levelData.push_back({t, reward++});
    return table;
}

/// What the manager announced, in order: "up L R" and "xp P" (P to 3 decimals).
struct Announcements {
    // The lines are declared before the subscriptions because members are built in that order and
    // the handlers append to them. The handlers hold this object's address, so it must stay where
    // it was made.
    std::vector<std::string> lines;
    uint64_t up = ExperienceManager::LevelUp.Subscribe([this](int32_t level, int32_t reward) {
        lines.push_back("up " + std::to_string(level) + " " + std::to_string(reward));
    });
    uint64_t xp = ExperienceManager::XPChanged.Subscribe([this](float progress) {
        char text[32];
        std::snprintf(text, sizeof text, "xp %.3f", progress);
        lines.push_back(text);
    });
    // The events belong to the class and not to a manager object, so handlers left subscribed
    // would outlive this object and write through a dead pointer.
    ~Announcements() {
        ExperienceManager::LevelUp.Unsubscribe(up);
        ExperienceManager::XPChanged.Unsubscribe(xp);
    }
};

class ExperienceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    }
    void TearDown() override {
        // The engine is torn down first, while the store is still set; only then is the store
        // dropped.
        EngineTest::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
    /// The manager and its Experience on one object, the Experience created first.
    ExperienceManager* MakeManager(std::vector<int> thresholds, bool accumulative, bool save) {
        GameObject* go = GameObject::Create("Experience");
        // The object stays off until the table and both flags are set, because stored progress is
        // taken up when it is switched on.
        go->SetActive(false);
        auto* xp = go->AddComponent<Experience>();
        xp->m_xpData = Table(std::move(thresholds));
        xp->m_accumulativeXP = accumulative;
        auto* manager = go->AddComponent<ExperienceManager>();
        manager->m_saveBetweenBoots = save;
        go->SetActive(true);
        return ExperienceManager::Instance();
    }
};

// Each GiveXP compares the total with the current level's threshold once, and reaching it exactly
// is enough. With accumulative XP, progress is measured between thresholds: 120 against 100 and
// 250 gives 20 / 150. Otherwise the threshold is taken off the XP at the level-up, leaving 20 of
// 150.
TEST_F(ExperienceTest, GivingXPGainsAtMostOneLevelPerCall) {
    struct Step {
        int xp;
        int level, currentXP;
        float progress;
        bool gained;
    };
    struct Case {
        const char* what;
        std::vector<int> thresholds;
        bool accumulative;
        std::vector<Step> steps;
    };
    // Progress can pass 1 while a further level is still due: 300 XP at level 1 gives (300 - 100)
    // / 150, about 1.33. The next call, even with 0 XP, gains level 2 and gives (300 - 250) / 200,
    // which is 0.25. At the top level it is held at 1 while the XP itself keeps growing.
    const Case cases[] = {
        {"accumulative, 120 passes the first threshold",
         {100, 250, 450},
         true,
         {{120, 1, 120, 20.0f / 150, true}}},
        {"the excess carries over", {100, 150}, false, {{120, 1, 20, 20.0f / 150, true}}},
        {"300 gains one level, then 0 gains the next",
         {100, 250, 450},
         true,
         {{300, 1, 300, 200.0f / 150, true},
          {0, 2, 300, 50.0f / 200, true},
          {0, 2, 300, 0.25f, false}}},
        {"short of a threshold",
         {100, 250},
         true,
         {{99, 0, 99, 0.99f, false}, {1, 1, 100, 0, true}}},
        // The last level is the top: its threshold gains nothing more and the bar stays full.
        {"the top level",
         {100, 250},
         true,
         {{250, 1, 250, 1, true}, {500, 1, 750, 1, false}, {0, 1, 750, 1, false}}},
        {"the top level, counted within levels",
         {100, 150},
         false,
         {{100, 1, 0, 0, true}, {400, 1, 400, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* xp = GameObject::Create("Xp")->AddComponent<Experience>();
        xp->m_xpData = Table(c.thresholds);
        xp->m_accumulativeXP = c.accumulative;
        // Every case starts from level 0 with no XP on an object of its own, while the steps
        // within a case build on each other.
        xp->Init(0, 0);
        for (const Step& s : c.steps) {
            EXPECT_EQ(xp->GiveXP(s.xp), s.gained) << "GiveXP(" << s.xp << ")";
            EXPECT_EQ(xp->Level(), s.level);
            EXPECT_EQ(xp->CurrentXP(), s.currentXP);
            EXPECT_NEAR(xp->CurrentXPNormalized(), s.progress, 1e-5f);
        }
    }
}

TEST_F(ExperienceTest, TheManagerAnnouncesTheLevelThenTheProgressEveryTime) {
    ExperienceManager* manager = MakeManager({100, 250, 450}, true, false);
    Announcements seen;
    manager->GiveXP(120);
    manager->GiveXP(10);
    manager->GiveXP(300);
    // The totals are 120, 130 and 430. They give 20 / 150 and 30 / 150 at level 1, then 180 / 200
    // at level 2. The middle call gains no level and announces progress only.
    EXPECT_EQ(seen.lines,
              (std::vector<std::string>{"up 1 11", "xp 0.133", "xp 0.200", "up 2 12", "xp 0.900"}));
    EXPECT_TRUE(PlayerPrefs::Store().All().empty())
        << "nothing stored without saving between boots";
}

TEST_F(ExperienceTest, SavingBetweenBootsKeepsLevelAndXP) {
    ExperienceManager* manager = MakeManager({100, 250, 450}, true, true);
    manager->GiveXP(120);
    EXPECT_EQ(PlayerPrefs::GetInt(ExperienceManager::CURRENT_LEVEL), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ExperienceManager::CURRENT_XP), 120);
    manager->GiveXP(5);
    EXPECT_EQ(PlayerPrefs::GetInt(ExperienceManager::CURRENT_XP), 125);

    Engine::Get().Reset();  // a new run on the same store
    // The new manager gets the same table and finds 125 XP in the store, which is 25 of the 150
    // between the first two thresholds.
    manager = MakeManager({100, 250, 450}, true, true);
    EXPECT_EQ(manager->Level(), 1);
    EXPECT_EQ(manager->CurrentXP(), 125);
    EXPECT_NEAR(manager->CurrentXPNormalized(), 25.0f / 150, 1e-5f);
}

TEST_F(ExperienceTest, AStoredLevelPastTheTableIsBroughtInside) {
    // The values are stored before the manager is made, since it reads them when it is switched
    // on. Two rows allow levels 0 and 1, so 7 becomes 1.
    PlayerPrefs::SetInt(ExperienceManager::CURRENT_LEVEL, 7);
    PlayerPrefs::SetInt(ExperienceManager::CURRENT_XP, 300);
    LogCapture log;
    ExperienceManager* manager = MakeManager({100, 250}, true, true);
    EXPECT_EQ(manager->Level(), 1);
    EXPECT_TRUE(log.Contains("outside the level table", LogLevel::Warning));
    // The 300 stored XP is past the last threshold of 250, yet even a further call must not lead
    // beyond the last row.
    manager->GiveXP(0);
    EXPECT_EQ(manager->Level(), 1);
}

TEST_F(ExperienceTest, WithoutATableOrAnExperienceNothingIsCounted) {
    LogCapture log;
    auto* bare = GameObject::Create("Bare")->AddComponent<Experience>();
    // Without a table the call reports an error and returns false, and the level stays 0.
    EXPECT_FALSE(bare->GiveXP(1000));
    EXPECT_EQ(bare->Level(), 0);
    EXPECT_TRUE(log.Contains("no level table", LogLevel::Error));

    ExperienceManager* alone = ExperienceManager::Instance();  // made on demand, no Experience
    alone->GiveXP(10);
    EXPECT_EQ(alone->Level(), 0);
    EXPECT_TRUE(log.Contains("without an Experience", LogLevel::Error));
}

using ExperienceDataTest = AssetFolderTestOf<ExperienceTest>;

TEST_F(ExperienceDataTest, ASceneWiresTheTableAndABrokenTableNamesItsFileAndField) {
    Write("data/Exp.json", R"({"levelData": [{"nextLevelXP": 100, "reward": 5},
                                             {"nextLevelXP": 300, "reward": 9}]})");
    Write("scenes/Xp.json", R"({"objects": [{"name": "Progress", "components": [
        {"type": "Experience", "m_xpData": "data/Exp.json", "m_accumulativeXP": false},
        {"type": "ExperienceManager", "m_saveBetweenBoots": true}]}]})");
    SceneManager::LoadSceneNow("scenes/Xp.json");
    // Subscribing after the scene has loaded leaves out whatever was announced during loading.
    // Then 130 XP passes 100 and leaves 30 of 300, with the reward 9 from the second row.
    Announcements seen;
    ExperienceManager::Instance()->GiveXP(130);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"up 1 9", "xp 0.100"}));
    // The key is spelled out here rather than taken from the constant, so renaming it, which would
    // lose players' stored XP, fails the test.
    EXPECT_EQ(PlayerPrefs::GetInt("current_xp"), 30);

    // Text where a number belongs makes the whole load fail with an error, instead of giving a
    // table with a default in that field.
    Write("data/Broken.json", R"({"levelData": [{"nextLevelXP": "ten"}]})");
    auto broken = ExpData::LoadAsset("data/Broken.json");
    ASSERT_FALSE(broken);
    const std::string& error = broken.Error();
    EXPECT_NE(error.find("data/Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nextLevelXP"), std::string::npos) << error;
}

}  // namespace
