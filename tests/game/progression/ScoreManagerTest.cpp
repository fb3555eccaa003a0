/*
 * Checks how scores are counted, announced and committed to records, with one pair of records per
 * category: an all-time best kept in the preferences store and a best of this run held in memory.
 * The fixture gives each case its own in-memory store, and a recorder turns the manager's static
 * events into text lines, so both the order and the absence of announcements can be compared.
 * Cases seed the store before they first ask for the manager, then drive it through SetScore,
 * UpdateScores and ChangePlacement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/storage/PreferencesStore.h"
#include "game/progression/ScoreManager.h"

using namespace engine;
using TBGameplay::ScoreManager;

namespace {

/// Everything ScoreManager announced while it lives: "score N" and "placement".
struct ScoreEvents {
    // Declared ahead of the two subscriptions because members are initialised in order and both
    // callbacks write here.
    std::vector<std::string> lines;
    uint64_t score = ScoreManager::ScoreChanged.Subscribe(
        [this](int32_t s) { lines.push_back("score " + std::to_string(s)); });
    uint64_t placement =
        ScoreManager::PlacementChanged.Subscribe([this] { lines.push_back("placement"); });
    // The events are static and outlive this recorder, while the callbacks hold its address, so
    // both must be dropped here.
    ~ScoreEvents() {
        ScoreManager::ScoreChanged.Unsubscribe(score);
        ScoreManager::PlacementChanged.Unsubscribe(placement);
    }
};

class ScoreManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    }
    void TearDown() override {
        // The base teardown runs while the in-memory store is still installed; only then is the
        // store taken away.
        EngineTest::TearDown();
        PlayerPrefs::SetStore(nullptr);
    }
};

TEST_F(ScoreManagerTest, AddScoreAlwaysAnnouncesAndSetScoreOnlyAChange) {
    ScoreManager* scores = ScoreManager::Instance();
    ScoreEvents seen;
    scores->AddScore(5);
    scores->AddScore(5);
    scores->SetScore(10);
    // Adding zero still announces, which gives the second "score 10"; the SetScore(10) before it
    // was silent.
    scores->AddScore(0);
    scores->SetScore(3);
    scores->AddScore(-4);
    EXPECT_EQ(seen.lines,
              (std::vector<std::string>{"score 5", "score 10", "score 10", "score 3", "score -1"}));
    EXPECT_EQ(scores->Score(), -1);
}

TEST_F(ScoreManagerTest, UpdateScoresKeepsOnlyStrictlyBetterRecords) {
    PlayerPrefs::SetInt("bestScoreDetaulf", 100);
    ScoreManager* scores = ScoreManager::Instance();
    ASSERT_EQ(scores->BestScore(), 100);
    struct Round {
        int score;
        int best, session;
    };
    ScoreEvents seen;
    // 90 sets only the run's best, 100 ties the stored best, 60 changes neither, and 120 raises
    // both.
    for (const Round& r :
         {Round{90, 100, 90}, Round{100, 100, 100}, Round{60, 100, 100}, Round{120, 120, 120}}) {
        scores->SetScore(r.score);
        scores->UpdateScores();
        EXPECT_EQ(scores->Score(), 0);
        EXPECT_EQ(scores->BestScore(), r.best) << "after " << r.score;
        EXPECT_EQ(scores->BestSessionScore(), r.session) << "after " << r.score;
        EXPECT_EQ(PlayerPrefs::GetInt("bestScoreDetaulf"), r.best);
    }
    EXPECT_EQ(seen.lines.size(), 4u) << "the commits themselves announce nothing";

    // At the best: nothing is written (a changed stored value stays as it was).
    PlayerPrefs::SetInt("bestScoreDetaulf", 77);
    // 120 ties the best held in memory. Compared with the stored 77 it would count as a record and
    // overwrite it.
    scores->SetScore(120);
    scores->UpdateScores();
    EXPECT_EQ(PlayerPrefs::GetInt("bestScoreDetaulf"), 77);
    EXPECT_EQ(scores->Score(), 0);
}

TEST_F(ScoreManagerTest, CategoriesKeepTheirOwnRecords) {
    PlayerPrefs::SetInt("bestScoreDetaulf", 40);
    ScoreManager* scores = ScoreManager::Instance();
    scores->SetScore(30);
    scores->UpdateScores();  // best of this run: 30
    // Left uncommitted, so the change of category below has a running score to drop, which it does
    // without a "score 0" line.
    scores->SetScore(12);

    ScoreEvents seen;
    scores->ChangePlacement("Hard");
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(scores->BestScore(), 0);
    EXPECT_EQ(scores->BestSessionScore(), 0);
    scores->ChangePlacement("Hard");  // the same name: nothing
    scores->SetScore(55);
    scores->UpdateScores();
    EXPECT_EQ(PlayerPrefs::GetInt("bestScoreHard"), 55);

    PlayerPrefs::SetInt("bestScoreDetaulf", 45);  // re-read on the way back
    scores->ChangePlacement(ScoreManager::DEFAULT);
    EXPECT_EQ(scores->BestScore(), 45);
    EXPECT_EQ(scores->BestSessionScore(), 30);
    EXPECT_EQ(scores->Score(), 0);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"placement", "score 55", "placement"}));

    // Another category's best comes from the store, this run's records aside.
    PlayerPrefs::SetInt("bestScoreHard", 50);
    // The run reached 55 in this category, so 50 can only have come from the store.
    EXPECT_EQ(scores->GetBestScore("Hard"), 50);
    EXPECT_EQ(scores->GetBestScore(ScoreManager::DEFAULT), 45);
    EXPECT_EQ(scores->GetBestScore(), 45);
    EXPECT_EQ(scores->GetBestScore(""), 0) << "the empty name is a category of its own";
}

}  // namespace
