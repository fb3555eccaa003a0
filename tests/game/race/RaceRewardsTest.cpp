// What a race pays (coins by placing, crates and pickups; experience and its level-up bonus;
// the level's best time) and the wardrobe's rules (prices, looks owned, bodies locked until
// their level, what is worn).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RaceFixture.h"
#include "engine/core/RunReport.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/SimpleBank.h"
#include "game/race/BucketRewards.h"
#include "game/race/RaceEvents.h"
#include "game/race/RaceRewards.h"
#include "game/race/Wardrobe.h"
#include "game/services/Tobrin.h"

using namespace engine;
using TBGameplay::ExperienceManager;
using TBGameplay::SimpleBank;
using Kind = Wardrobe::Kind;

TEST(RaceRewardsReckonTest, CoinsByPlaceCratesAndPickupsAndExperienceByRacersBeaten) {
    RaceRewards rules;  // the designer's defaults, which the race scene sets as well
    struct Case {
        int place, racers, crates, pickups;
        int coins, xp;
    };
    const Case cases[] = {
        {1, 5, 0, 0, 50, 40 + 4 * 15}, {2, 5, 3, 1, 35 + 6 + 3, 40 + 3 * 15},
        {5, 5, 0, 2, 12 + 6, 40},      {3, 3, 4, 0, 25 + 8, 40},
        {7, 9, 0, 0, 12, 40 + 2 * 15},  // past the table: its last entry
        {0, 5, 2, 1, 4 + 3, 0},         // not placed: crates and pickups only
    };
    for (const Case& c : cases) {
        RaceRewards::Payout p = rules.Reckon(c.place, c.racers, c.crates, c.pickups);
        EXPECT_EQ(p.Coins(), c.coins) << "place " << c.place << " of " << c.racers;
        EXPECT_EQ(p.xp, c.xp) << "place " << c.place << " of " << c.racers;
        EXPECT_EQ(p.levelUpCoins, 0);
    }
}

TEST(RaceRewardsReckonTest, BestTimeScoresAreHigherForFasterRaces) {
    EXPECT_GT(RaceRewards::TimeScore(30.0), RaceRewards::TimeScore(31.5));
    EXPECT_EQ(RaceRewards::TimeScore(0.0), RaceRewards::TIME_SCORE_LIMIT_MS);
    EXPECT_EQ(RaceRewards::TimeScore(1e9), 1) << "a time past the limit still counts as finished";
    EXPECT_EQ(RaceRewards::TimeScore(-3.0), RaceRewards::TIME_SCORE_LIMIT_MS);
}

class RaceRewardsTest : public RaceTest {
protected:
    static RaceRewards* Rewards() { return RaceRewards::Instance(); }
    static int64_t Money() { return SimpleBank::Instance()->Money(); }
};

TEST_F(RaceRewardsTest, AFinishPaysTheBankAndTheExperienceOnceAndReportsIt) {
    LoadRace(1);
    StartRace();
    ASSERT_EQ(Money(), 0);
    for (int i = 0; i < 3; ++i)
        RaceEvents::s_breakableSmashed.Raise(*Player());  // three crates under the player's feet
    Player()->CountPickup();
    Giraffe* player = Player();
    Seconds(1.0f);
    PlayerFinishes();
    const RaceRewards::Payout& p = Rewards()->LastPayout();
    EXPECT_EQ(p.place, 1);
    EXPECT_EQ(p.racers, Controller()->NumOpponentGiraffes() + 1);
    EXPECT_EQ(p.crates, 3);
    EXPECT_EQ(p.pickups, 1);
    EXPECT_EQ(p.placeCoins, 50);
    EXPECT_EQ(Money(), p.Coins());
    EXPECT_EQ(p.coinsBefore, 0);
    EXPECT_EQ(p.coinsAfter, p.Coins());
    EXPECT_EQ(ExperienceManager::Instance()->CurrentXP(), p.xp);
    EXPECT_GT(p.seconds, 0.0);
    EXPECT_DOUBLE_EQ(p.bestSeconds, RaceRewards::BestSeconds(1));
    EXPECT_NEAR(p.bestSeconds, p.seconds, 0.001);
    EXPECT_TRUE(p.newBestTime);

    // A finish is paid once, however often it is reported.
    Rewards()->PayPlayerFinish(*player, 1, p.racers, 1, p.seconds);
    EXPECT_EQ(Money(), p.Coins());

    const nlohmann::json& report = RunReport::Fields();
    EXPECT_EQ(report["coins"], p.Coins());
    EXPECT_EQ(report["xp"], p.xp);
    EXPECT_EQ(report["player_level"], ExperienceManager::Instance()->Level() + 1);
    EXPECT_EQ(report["races"].back()["coins_earned"], p.Coins());

    // What was earned is saved with the race: the store holds both buckets.
    EXPECT_FALSE(PlayerPrefs::GetString(BucketRewards::BUCKET_KEY, "").empty());
    EXPECT_FALSE(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE", "").empty());
}

TEST_F(RaceRewardsTest, ALevelUpPaysItsRewardAndSeveralLevelsPayEach) {
    LoadRace(1);
    StartRace();
    // Just short of the first threshold: this race's experience passes two levels.
    ExperienceManager* xp = ExperienceManager::Instance();
    const int firstThreshold = 100;
    xp->GiveXP(firstThreshold - 1);
    ASSERT_EQ(xp->Level(), 0);
    const int before = int(Money());
    Rewards()->m_xpForFinishing = 200;  // 99 + 200: past 100 and 240, short of 420
    Rewards()->m_xpPerRacerBeaten = 0;
    PlayerFinishes();
    const RaceRewards::Payout& p = Rewards()->LastPayout();
    EXPECT_EQ(p.xpLevelBefore, 0);
    EXPECT_EQ(p.xpLevelAfter, 2);
    EXPECT_EQ(p.levelUpCoins, 75 + 100) << "the rewards of levels 1 and 2 of the table";
    EXPECT_EQ(Money() - before, p.placeCoins + p.levelUpCoins);
    EXPECT_GE(p.progressAfter, 0.0f);
    EXPECT_LE(p.progressAfter, 1.0f);
}

TEST_F(RaceRewardsTest, ASlowerRaceKeepsTheLevelsBestTime) {
    LoadRace(1);
    StartRace();
    Seconds(2.0f);
    PlayerFinishes();
    const double best = Rewards()->LastPayout().seconds;
    Seconds(7.1f);  // back on the start screen of level 2
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 1);
    Controller()->RestartLevel();
    Seconds(0.5f);
    for (int i = 0; i < 60 * 8 && Controller()->GetGameState() != GameController::GameState::RACE;
         ++i)
        Frames(1);
    Seconds(4.0f);
    PlayerFinishes();
    const RaceRewards::Payout& p = Rewards()->LastPayout();
    EXPECT_GT(p.seconds, best);
    EXPECT_FALSE(p.newBestTime);
    EXPECT_NEAR(p.bestSeconds, best, 0.001);
    EXPECT_NEAR(RaceRewards::BestSeconds(1), best, 0.001);
    EXPECT_EQ(RaceRewards::BestSeconds(5), 0.0) << "a level never finished has no best time";
}

TEST_F(RaceRewardsTest, TheWardrobeSellsLooksUnlocksBodiesByLevelAndWearsOnlyWhatIsOwned) {
    LoadRace(0);
    Wardrobe* wardrobe = Wardrobe::Instance();
    ASSERT_EQ(wardrobe->Count(Kind::BODY), 6);
    ASSERT_EQ(wardrobe->Count(Kind::HAT), 6);
    // Bodies unlock at the level-up levels' starts; the first body and hat are everyone's.
    struct Case {
        Kind kind;
        int index, price, unlockLevel;
        bool owned;
    };
    const Case fresh[] = {
        {Kind::BODY, 0, 0, 0, true},    {Kind::BODY, 1, 150, 2, false},
        {Kind::BODY, 2, 300, 4, false}, {Kind::BODY, 3, 450, 6, false},
        {Kind::BODY, 4, 600, 9, false}, {Kind::BODY, 5, 800, 12, false},
        {Kind::HAT, 0, 0, 0, true},     {Kind::HAT, 1, 60, 0, false},
        {Kind::HAT, 5, 320, 0, false},  {Kind::BODY, 7, 150, 2, false},  // wraps
    };
    for (const Case& c : fresh) {
        Wardrobe::Look look = wardrobe->Describe(c.kind, c.index);
        EXPECT_EQ(look.price, c.price) << look.name;
        EXPECT_EQ(look.unlockLevel, c.unlockLevel) << look.name;
        EXPECT_EQ(look.owned, c.owned) << look.name;
    }
    EXPECT_EQ(wardrobe->WornBody(), 0);
    EXPECT_EQ(wardrobe->WornHat(), 0);

    // Too few coins: nothing bought, nothing spent; exactly enough leaves nothing.
    SimpleBank::Instance()->OverrideMoney(149);
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 1));
    EXPECT_EQ(Money(), 149);
    EXPECT_FALSE(wardrobe->Wear(Kind::BODY, 1)) << "a locked body cannot be worn";
    SimpleBank::Instance()->AddMoney(1);
    EXPECT_TRUE(wardrobe->Buy(Kind::BODY, 1));
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(wardrobe->IsOwned(Kind::BODY, 1));
    SimpleBank::Instance()->OverrideMoney(1000);
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 1)) << "an owned look is not sold twice";
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 0));
    EXPECT_EQ(Money(), 1000);
    EXPECT_TRUE(wardrobe->Wear(Kind::BODY, 1));
    EXPECT_EQ(wardrobe->WornBody(), 1);
    EXPECT_TRUE(wardrobe->Buy(Kind::HAT, 2));
    EXPECT_TRUE(wardrobe->Wear(Kind::HAT, 2));
    EXPECT_EQ(wardrobe->WornHat(), 2);
    EXPECT_EQ(Money(), 1000 - 120);

    // The level-ups unlock bodies as before: a body reached that way costs nothing more.
    LiveryManager::SetCurrentLiveryIndex(2);
    EXPECT_TRUE(wardrobe->IsOwned(Kind::BODY, 2));
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 2));
    EXPECT_EQ(wardrobe->WornBody(), 2) << "a livery unlocked after the choice is put on";
    EXPECT_TRUE(wardrobe->Wear(Kind::BODY, 1));
    EXPECT_EQ(wardrobe->WornBody(), 1) << "and the player may go back to an older look";
}

TEST_F(RaceRewardsTest, TheRacerWearsTheChosenLooksAtTheNextStart) {
    LoadRace(1);
    Wardrobe* wardrobe = Wardrobe::Instance();
    SimpleBank::Instance()->OverrideMoney(2000);
    ASSERT_TRUE(wardrobe->Buy(Kind::BODY, 4));
    ASSERT_TRUE(wardrobe->Wear(Kind::BODY, 4));
    ASSERT_TRUE(wardrobe->Buy(Kind::HAT, 1));
    ASSERT_TRUE(wardrobe->Wear(Kind::HAT, 1));
    StartRace();
    PlayerFinishes();
    Seconds(7.1f);
    Frames(2);
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->m_bodyTypes[4]->ActiveSelf());
    EXPECT_EQ(Player()->m_hatMaterial, wardrobe->m_hatMaterials[1]);
}
