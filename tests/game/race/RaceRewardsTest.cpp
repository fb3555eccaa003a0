// What a race pays (coins by placing, crates and pickups; experience and its level-up bonus;
// the level's best time) and the wardrobe's rules (prices, looks owned, bodies locked until
// their level, what is worn).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RaceFixture.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/RaceEvents.h"
#include "game/hud/RankingCell.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/SimpleBank.h"
#include "game/race/BucketRewards.h"
#include "game/race/RaceResultsDisplay.h"
#include "game/race/RaceRewards.h"
#include "game/race/Wardrobe.h"
#include "game/race/WardrobePanel.h"
#include "game/services/Tobrin.h"

using namespace engine;
using TBGameplay::ExperienceManager;
using TBGameplay::SimpleBank;
using Kind = Wardrobe::Kind;

// Reckon needs no scene: it works from its four arguments and the rule values alone, so the sums
// can be checked on a bare RaceRewards.
TEST(RaceRewardsReckonTest, CoinsByPlaceCratesAndPickupsAndExperienceByRacersBeaten) {
    RaceRewards rules;  // the designer's defaults, which the race scene sets as well
    struct Case {
        int place, racers, crates, pickups;
        int coins, xp;
    };
    // Coins are the place's sum plus 2 a crate and 3 a pickup; experience is 40 plus 15 for each
    // racer behind. Second of five with 3 crates and 1 pickup gives 35 + 6 + 3 = 44 coins and 40 +
    // 3 * 15 = 85 experience.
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
        // Reckon covers the race alone. Coins for levels gained are added when a finish is paid,
        // as that depends on the experience held before.
        EXPECT_EQ(p.levelUpCoins, 0);
    }
}

// Scores run against time, so that the highest is the best. Both ends are clamped: no time or a
// negative one gives the limit, and a very long one gives 1 and not 0.
TEST(RaceRewardsReckonTest, BestTimeScoresAreHigherForFasterRaces) {
    EXPECT_GT(RaceRewards::TimeScore(30.0), RaceRewards::TimeScore(31.5));
    EXPECT_EQ(RaceRewards::TimeScore(0.0), RaceRewards::TIME_SCORE_LIMIT_MS);
    EXPECT_EQ(RaceRewards::TimeScore(1e9), 1) << "a time past the limit still counts as finished";
    EXPECT_EQ(RaceRewards::TimeScore(-3.0), RaceRewards::TIME_SCORE_LIMIT_MS);
}

// Adds shortcuts to the rewards and the bank. Both fetch the current instance on each call, so
// they also hold after an engine reset and a new load.
class RaceRewardsTest : public RaceTest {
protected:
    static RaceRewards* Rewards() { return RaceRewards::Instance(); }
    static int64_t Money() { return SimpleBank::Instance()->Money(); }
};

// Follows one finish into each place that records it: the payout, the bank, the experience, the
// best time, the run report and the store.
TEST_F(RaceRewardsTest, AFinishPaysTheBankAndTheExperienceOnceAndReportsIt) {
    LoadRace(1);
    StartRace();
    // The sums below compare the bank's whole balance with the payout, which works only from an
    // empty bank.
    ASSERT_EQ(Money(), 0);
    for (int i = 0; i < 3; ++i)
        RaceEvents::s_breakableSmashed.Raise(*Player());  // three crates under the player's feet
    Player()->CountPickup();
    // Kept for the second report of the same finish further down.
    Giraffe* player = Player();
    Seconds(1.0f);
    PlayerFinishes();
    const RaceRewards::Payout& p = Rewards()->LastPayout();
    // No opponent has been made to finish, so the player's finish takes first place and its 50
    // coins.
    EXPECT_EQ(p.place, 1);
    // The opponent count leaves the player out, hence the + 1.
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
    // The payout and BestSeconds must agree with each other, but against the time measured in the
    // race a thousandth of a second is allowed.
    EXPECT_NEAR(p.bestSeconds, p.seconds, 0.001);
    EXPECT_TRUE(p.newBestTime);

    // A finish is paid once, however often it is reported.
    Rewards()->PayPlayerFinish(*player, 1, p.racers, 1, p.seconds);
    // The repeated report named the same racer, place and time, and the balance must not have
    // moved.
    EXPECT_EQ(Money(), p.Coins());

    const nlohmann::json& report = RunReport::Fields();
    EXPECT_EQ(report["coins"], p.Coins());
    EXPECT_EQ(report["xp"], p.xp);
    // Level() starts at 0 and the report at 1, so a new player is reported as level 1.
    EXPECT_EQ(report["player_level"], ExperienceManager::Instance()->Level() + 1);
    EXPECT_EQ(report["races"].back()["coins_earned"], p.Coins());

    // What was earned is saved with the race: the store holds both buckets.
    EXPECT_FALSE(PlayerPrefs::GetString(BucketRewards::BUCKET_KEY, "").empty());
    // Only the presence of saved data is checked in both places. That it loads again with the
    // right values is tested by the next start of the game below.
    EXPECT_FALSE(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE", "").empty());
}

TEST_F(RaceRewardsTest, ALevelUpPaysItsRewardAndSeveralLevelsPayEach) {
    LoadRace(1);
    StartRace();
    // Just short of the first threshold: this race's experience passes two levels.
    ExperienceManager* xp = ExperienceManager::Instance();
    // The experience at which level 1 is reached. Giving one less leaves the player at level 0
    // with the next point due to level up.
    const int firstThreshold = 100;
    xp->GiveXP(firstThreshold - 1);
    ASSERT_EQ(xp->Level(), 0);
    // Taken before the finish, so that the difference afterwards is what this race alone paid.
    const int before = int(Money());
    // 99 + 200 = 299 lies between 240 and 420, so one finish passes two thresholds and must pay
    // for both.
    Rewards()->m_xpForFinishing = 200;  // 99 + 200: past 100 and 240, short of 420
    // Without this the number of opponents would add to the 200 and could carry the total past the
    // next threshold.
    Rewards()->m_xpPerRacerBeaten = 0;
    PlayerFinishes();
    const RaceRewards::Payout& p = Rewards()->LastPayout();
    EXPECT_EQ(p.xpLevelBefore, 0);
    EXPECT_EQ(p.xpLevelAfter, 2);
    // 75 for level 1 and 100 for level 2, 175 in all. Paying only for the level reached would give
    // 100.
    EXPECT_EQ(p.levelUpCoins, 75 + 100) << "the rewards of levels 1 and 2 of the table";
    EXPECT_EQ(Money() - before, p.placeCoins + p.levelUpCoins);
    EXPECT_GE(p.progressAfter, 0.0f);
    EXPECT_LE(p.progressAfter, 1.0f);
}

// Races the same level twice, finishing about two seconds in and then about four, and expects the
// record of the first to survive the second.
TEST_F(RaceRewardsTest, ASlowerRaceKeepsTheLevelsBestTime) {
    LoadRace(1);
    StartRace();
    Seconds(2.0f);
    PlayerFinishes();
    const double best = Rewards()->LastPayout().seconds;
    Seconds(7.1f);  // back on the start screen of level 2
    // The first finish moved the stored level on to index 2. Best times are kept by level, so the
    // index is put back for the second race to count against the same record.
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, 1);
    Controller()->RestartLevel();
    Seconds(0.5f);
    // Waits as StartRace does, for up to 480 frames, but without a press: after RestartLevel the
    // countdown is reached with no play button.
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
    // 0.0 stands for no record, so it must not be taken for an unbeatable time.
    EXPECT_EQ(RaceRewards::BestSeconds(5), 0.0) << "a level never finished has no best time";
}

// Checks the price table first and then the rules on one running balance, so the steps depend on
// their order.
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
    // Bodies can be had by coins or by level; hats have unlock level 0 and are had by coins only.
    // Index 7 of six bodies wraps to 1 and so gives the price 150 and level 2 of that body.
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
    // The body costs 150 and the bank holds 149, so it is refused. The single coin added below
    // makes the sum exact.
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 1));
    EXPECT_EQ(Money(), 149);
    EXPECT_FALSE(wardrobe->Wear(Kind::BODY, 1)) << "a locked body cannot be worn";
    SimpleBank::Instance()->AddMoney(1);
    EXPECT_TRUE(wardrobe->Buy(Kind::BODY, 1));
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(wardrobe->IsOwned(Kind::BODY, 1));
    // Refilled so that the refusals that follow can only come from the look being owned already,
    // not from a lack of coins.
    SimpleBank::Instance()->OverrideMoney(1000);
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 1)) << "an owned look is not sold twice";
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 0));
    EXPECT_EQ(Money(), 1000);
    EXPECT_TRUE(wardrobe->Wear(Kind::BODY, 1));
    EXPECT_EQ(wardrobe->WornBody(), 1);
    EXPECT_TRUE(wardrobe->Buy(Kind::HAT, 2));
    EXPECT_TRUE(wardrobe->Wear(Kind::HAT, 2));
    EXPECT_EQ(wardrobe->WornHat(), 2);
    // Only the hat at 120 was paid for, which leaves 880; wearing a look costs nothing.
    EXPECT_EQ(Money(), 1000 - 120);

    // The level-ups unlock bodies as before: a body reached that way costs nothing more.
    LiveryManager::SetCurrentLiveryIndex(2);
    // Livery index 2 makes body 2 owned although it was never bought, so trying to buy it is
    // refused.
    EXPECT_TRUE(wardrobe->IsOwned(Kind::BODY, 2));
    EXPECT_FALSE(wardrobe->Buy(Kind::BODY, 2));
    EXPECT_EQ(wardrobe->WornBody(), 2) << "a livery unlocked after the choice is put on";
    // The worn body follows whichever came last, the unlocked livery or the player's choice.
    EXPECT_TRUE(wardrobe->Wear(Kind::BODY, 1));
    EXPECT_EQ(wardrobe->WornBody(), 1) << "and the player may go back to an older look";
}

// Uses level index 1, whose finish brings no level-up screen, so the start screen returns with a
// new racer and nothing to press.
TEST_F(RaceRewardsTest, TheRacerWearsTheChosenLooksAtTheNextStart) {
    LoadRace(1);
    Wardrobe* wardrobe = Wardrobe::Instance();
    // Covers both looks, 600 for the body and 60 for the hat, with no need of race winnings.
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
    // Compares the material itself, so the racer must carry the wardrobe's own hat material and
    // not one that merely looks like it.
    EXPECT_EQ(Player()->m_hatMaterial, wardrobe->m_hatMaterials[1]);
}

// ---- the start screen's wardrobe and the level-complete results ---------------------------

namespace {
// Found from the live start screen on each call, so the race scene has to be loaded.
WardrobePanel* Panel() {
    return GameController::Instance()->m_startScreen->GetComponentInChildren<WardrobePanel>();
}
// Gives the index of the first body part that is switched on, skipping empty slots, or -1 when
// none is. It reads the player's racer without a check, so one must exist.
int ShownBody() {
    const auto& bodies = GameController::Instance()->PlayerGiraffe()->m_bodyTypes;
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i] && bodies[i]->ActiveSelf())
            return int(i);
    return -1;
}
}  // namespace

// Browsing changes only what the racer on the start screen shows. Nothing is bought or worn by it,
// so play has to put the worn looks back.
TEST_F(RaceRewardsTest, TheWardrobesArrowsTryLooksOnAndPlayPutsTheWornOnesBack) {
    LoadRace(1);
    WardrobePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_bodyName->GetText(), "Classic Giraffe");
    EXPECT_EQ(panel->m_bodyButtonText->GetText(), "WORN");
    panel->NextBody();
    panel->NextBody();
    // Two steps on from body 0. The name, price and level below are those of entry 2 in the
    // wardrobe's table.
    EXPECT_EQ(ShownBody(), 2) << "the racer tries the browsed body on";
    EXPECT_EQ(panel->m_bodyName->GetText(), "Big Elephant");
    EXPECT_EQ(panel->m_bodyStatus->GetText(), "300 coins or free at level 4");
    EXPECT_EQ(panel->m_bodyButtonText->GetText(), "BUY 300");
    // One step back from hat 0 wraps round to the last of the six, hat 5.
    panel->PreviousHat();
    EXPECT_EQ(panel->m_hatName->GetText(), "Royal Top Hat");
    EXPECT_EQ(Player()->m_hatMaterial, Wardrobe::Instance()->m_hatMaterials[5]);

    // Play, through its own button: the racer races in what it wears.
    Button* play = nullptr;
    // The button is picked by its object's name and pressed itself, so the test also covers what
    // the scene has wired to it.
    for (Button* b : Controller()->m_startScreen->GetComponentsInChildren<Button>())
        if (b->GetGameObject()->Name() == "PlayButton")
            play = b;
    ASSERT_NE(play, nullptr);
    play->Press();
    Frames(1);
    EXPECT_EQ(ShownBody(), 0);
    // Hat 0 has no material of its own. Null here means that the racer keeps its own hat colour
    // and that the hat tried on is gone.
    EXPECT_EQ(Player()->m_hatMaterial, nullptr) << "the first hat is the player's own colour";
}

// One button does everything, and its caption tells what a press will do: BUY with the price, WEAR
// for an owned look, WORN for the current one.
TEST_F(RaceRewardsTest, TheWardrobesButtonBuysWhatTheCoinsCoverAndWearsIt) {
    LoadRace(1);
    SimpleBank::Instance()->OverrideMoney(100);
    WardrobePanel* panel = Panel();
    panel->NextHat();
    EXPECT_EQ(panel->m_hatButtonText->GetText(), "BUY 60");
    panel->HatAction();
    // 100 - 60 = 40. The same press also puts the hat on, as the next checks show.
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(panel->m_hatButtonText->GetText(), "WORN");
    EXPECT_EQ(panel->m_hatStatus->GetText(), "Wearing");
    EXPECT_EQ(Wardrobe::Instance()->WornHat(), 1);
    panel->NextHat();
    panel->HatAction();
    // 40 coins do not cover 120, so the press changes nothing and the caption still offers the
    // sale.
    EXPECT_EQ(Money(), 40) << "the candy hat costs 120";
    EXPECT_FALSE(Wardrobe::Instance()->IsOwned(Kind::HAT, 2));
    EXPECT_EQ(panel->m_hatButtonText->GetText(), "BUY 120");
    panel->PreviousHat();
    EXPECT_EQ(panel->m_hatButtonText->GetText(), "WORN");
    panel->PreviousHat();
    // Hat 0 is owned from the start but no longer the one worn, so it is offered for wearing
    // without a price.
    EXPECT_EQ(panel->m_hatButtonText->GetText(), "WEAR");
}

TEST_F(RaceRewardsTest, ASwipeBrowsesOnlyWhenItBeganOnTheWardrobe) {
    LoadRace(1);
    Seconds(2.0f);  // the screen's intro has played
    WardrobePanel* panel = Panel();
    // Down, move and up go out in separate frames, so the panel meets the swipe step by step as it
    // would from a finger. The last two frames let it act on the release.
    auto swipe = [this](Vector2 from, Vector2 to) {
        PointerDown(from);
        Frames(1);
        PointerMove(to);
        Frames(1);
        PointerUp(to);
        Frames(2);
    };
    // Leftward goes on to the next body and rightward, at the end, goes back; upward goes on to
    // the next hat. Heights count from the bottom of the screen.
    swipe({400, 480}, {150, 480});  // across the racer, leftward
    EXPECT_EQ(panel->Browsed(Kind::BODY), 1);
    swipe({270, 400}, {270, 640});  // upward
    EXPECT_EQ(panel->Browsed(Kind::HAT), 1);
    // As long a leftward swipe as the first one, but begun at height 900 of 960. Only the starting
    // point differs, so that is what must rule it out.
    swipe({400, 900}, {150, 900});  // over the title: not the wardrobe's
    EXPECT_EQ(panel->Browsed(Kind::BODY), 1);
    swipe({150, 480}, {400, 480});  // rightward
    EXPECT_EQ(panel->Browsed(Kind::BODY), 0);
}

TEST_F(RaceRewardsTest, LevelCompleteRanksEveryRacerWithItsTimeAndShowsThePayout) {
    LoadRace(0);
    StartRace();
    Seconds(3.0f);
    PlayerFinishes();
    // The display comes up about a second after the finish, so 1.2 s is just past its appearance.
    Seconds(1.2f);
    GameObject* complete = Controller()->m_levelCompleteSequence.Get();
    ASSERT_TRUE(complete->ActiveSelf());
    auto* results = complete->GetComponentInChildren<RaceResultsDisplay>();
    ASSERT_NE(results, nullptr);
    const size_t racers = Controller()->AllGiraffes().size();
    // The display has a fixed set of rows; those beyond the number of racers must be hidden.
    for (size_t row = 0; row < results->m_rowObjects.size(); ++row)
        EXPECT_EQ(results->m_rowObjects[row]->ActiveSelf(), row < racers) << row;
    const RaceRewards::Payout& p = RaceRewards::Instance()->LastPayout();
    EXPECT_EQ(results->m_rows[0]->m_name->GetText(), "You");
    EXPECT_EQ(results->m_rowTimes[0]->GetText(), RaceResultsDisplay::TimeText(p.seconds));
    // Racers still on the course are listed too, with this word in place of a time.
    EXPECT_EQ(results->m_rowTimes[1]->GetText(), "racing");
    EXPECT_EQ(results->m_payoutText->GetText(), "+" + std::to_string(p.Coins()) + " coins");
    // An opponent finishing while the display shows takes its place with its time.
    Finishes(Controller()->AllGiraffes()[1].Get());
    Frames(1);
    // This opponent is the second to finish, so it must move into the second row whatever row it
    // held while racing.
    EXPECT_EQ(results->m_rows[1]->m_name->GetText(), Controller()->RacerName(1));
    EXPECT_EQ(results->m_rowTimes[1]->GetText(),
              RaceResultsDisplay::TimeText(Controller()->FinishSeconds(1)));
}

TEST(RaceResultsDisplayTest, TimesReadAsMinutesSecondsAndHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The time is rounded to hundredths before it is split: 3599.999 becomes 3600.00 and reads
    // 60:00.00, never 59:60.00. Minutes run on past 59 with no hours, and negative times read as
    // zero.
    for (const Case& c : {Case{0, "0:00.00"}, Case{42.257, "0:42.26"}, Case{75.5, "1:15.50"},
                          Case{3599.999, "60:00.00"}, Case{-2, "0:00.00"}})
        EXPECT_EQ(RaceResultsDisplay::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(RaceRewardsTest, AStoreFromBeforeTheRewardsLoadsWithItsLevelAndLivery) {
    // What an earlier version kept: plain progress keys and no rewards buckets.
    PlayerPrefs::SetInt(LiveryManager::LIVERY_INDEX_KEY, 2);
    LoadRace(4);
    EXPECT_EQ(GameManager::GetCurrentLevel(), 4);
    // With no choice of body on record, the worn body is the stored livery.
    EXPECT_EQ(Wardrobe::Instance()->WornBody(), 2) << "the newest livery, as before";
    EXPECT_EQ(ShownBody(), 2);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(ExperienceManager::Instance()->Level(), 0);
    EXPECT_EQ(ExperienceManager::Instance()->CurrentXP(), 0);
    // A stored livery index of 2 stands for all the bodies up to it, so 0, 1 and 2 are owned
    // without a purchase and 3 is not.
    for (int body = 0; body <= 2; ++body)
        EXPECT_TRUE(Wardrobe::Instance()->IsOwned(Kind::BODY, body)) << body;
    EXPECT_FALSE(Wardrobe::Instance()->IsOwned(Kind::BODY, 3));
}

// Covers the full way round through the store: coins, experience and looks are written in one run
// and read back by the next.
TEST_F(RaceRewardsTest, TheNextStartOfTheGameHasTheCoinsExperienceAndLooksOfThisOne) {
    LoadRace(1);
    SimpleBank::Instance()->OverrideMoney(100);
    ASSERT_TRUE(Wardrobe::Instance()->Buy(Kind::HAT, 1));
    ASSERT_TRUE(Wardrobe::Instance()->Wear(Kind::HAT, 1));
    StartRace();
    Seconds(1.0f);
    PlayerFinishes();
    // Copied out before the reset, as the bank and the experience are rebuilt by the second load.
    const int64_t coins = Money();
    const int xp = ExperienceManager::Instance()->CurrentXP();
    const int level = ExperienceManager::Instance()->Level();
    // Without some experience earned, the comparison after the reload would hold even if nothing
    // had been saved.
    ASSERT_GT(xp, 0);

    // A fresh program on the same store.
    Engine::Get().Reset();
    Random::InitState(1);
    // Loaded directly and not through LoadRace, which would write a level to the store. The second
    // start must find the store just as the first one left it.
    SceneManager::LoadSceneNow("Race");
    Frames(3);
    EXPECT_EQ(Money(), coins);
    EXPECT_EQ(ExperienceManager::Instance()->CurrentXP(), xp);
    EXPECT_EQ(ExperienceManager::Instance()->Level(), level);
    EXPECT_TRUE(Wardrobe::Instance()->IsOwned(Kind::HAT, 1));
    EXPECT_EQ(Wardrobe::Instance()->WornHat(), 1);
}

TEST_F(RaceRewardsTest, OnAWideScreenTheWardrobeCardMovesBesideTheRaceAndBackOnATallOne) {
    LoadRace(1);
    GameObject* card = nullptr;
    for (Transform* t : Panel()->GetTransform()->Children())
        if (t->GetGameObject()->Name() == "Card")
            card = t->GetGameObject();
    ASSERT_NE(card, nullptr);
    auto* rect = card->GetComponent<RectTransform>();
    // Copied while the screen is tall, to be compared after the layout has gone over to wide and
    // back.
    const Vector2 tallAnchor = rect->AnchorMin();
    Input::SetScreenSize({960, 540});
    Frames(2);
    // The anchor is a fraction of the parent: 1 is the right edge and 0.5 is half the height.
    EXPECT_EQ(rect->AnchorMin(), Vector2(1, 0.5f)) << "the right of a wide screen";
    EXPECT_LT(card->GetTransform()->LocalScale().x, 1.0f);
    Input::SetScreenSize({540, 960});
    Frames(2);
    EXPECT_EQ(rect->AnchorMin(), tallAnchor);
    // Compared exactly, so the scale must be set back to 1. Undoing it by a factor on each change
    // of screen could drift.
    EXPECT_EQ(card->GetTransform()->LocalScale().x, 1.0f);
}
