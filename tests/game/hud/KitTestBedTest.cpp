/*
 * Loads the kit's demo scene from its data file and lets it run, then compares each panel with the
 * progression state behind it. Nothing is wired in code, so a wrong value here can come from the
 * scene file as well as from a widget. The buttons are tried last, because buying changes the
 * balance that the earlier checks rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/hud/CoinWidget.h"
#include "game/hud/ExperienceWidget.h"
#include "game/hud/RealTimeRankingWidget.h"
#include "game/hud/ResourcesWidget.h"
#include "game/hud/TextWriter.h"
#include "game/hud/TimerWidget.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"
#include "game/progression/SimpleBank.h"
#include "game/services/audio/AudioAccess.h"

using namespace engine;
using namespace TBGameplay;

namespace {

/// The kit's test bed scene, wired entirely from data, as a player would see it after a while.
class KitTestBedTest : public ServicesTest {
protected:
    // Looks at the object itself and then below it for a text; gives null when no object has that
    // name.
    static Text* TextOf(const char* objectName) {
        GameObject* go = GameObject::Find(objectName);
        return go ? go->GetComponentInChildren<Text>() : nullptr;
    }
};

TEST_F(KitTestBedTest, EveryWidgetIsWiredFromTheSceneFile) {
    SceneManager::LoadSceneNow("scenes/KitTestBed.json");
    // At 60 frames a second, 315 frames are 5.25 seconds, which leaves the counters a moment to
    // settle after the last earnings.
    Frames(315);  // 5.25 seconds: three rounds of earnings

    GameObject* coins = GameObject::Find("CoinPanel");
    ASSERT_NE(coins, nullptr);
    CoinWidget* coinWidget = coins->GetComponentInChildren<CoinWidget>();
    ASSERT_NE(coinWidget, nullptr);
    EXPECT_EQ(coinWidget->m_currentMoney->GetText(), "$375") << "three rounds of 125, counted up";
    EXPECT_EQ(SimpleBank::Instance()->Money(), 375);

    ResourcesWidget* gems = GameObject::Find("GemPanel")->GetComponentInChildren<ResourcesWidget>();
    EXPECT_EQ(gems->m_currentValue->GetText(), "9");

    ExperienceWidget* xp = GameObject::Find("XpPanel")->GetComponent<ExperienceWidget>();
    EXPECT_EQ(xp->m_levelText->GetText(), "LV 2 ");
    // Of the 105 points earned, 100 went into the first level; the 5 left over out of 150 fill
    // about 0.033 of the bar.
    EXPECT_NEAR(xp->m_progressImage->FillAmount(), (105.0f - 100.0f) / 150.0f, 1e-4f);

    TimerWidget* clock = GameObject::Find("ClockPanel")->GetComponentInChildren<TimerWidget>();
    EXPECT_TRUE(clock->IsRunning());
    // The display drops the fraction: 5.25 seconds read as 00:05.
    EXPECT_EQ(clock->m_display->GetText(), "00:05");
    TimerWidget* countDown =
        GameObject::Find("CountDownPanel")->GetComponentInChildren<TimerWidget>();
    EXPECT_EQ(countDown->m_display->GetText(), "5");

    EXPECT_EQ(Ranking::RankedPlayers().size(), 7u);
    RealTimeRankingWidget* rows =
        GameObject::Find("Ranking")->GetComponent<RealTimeRankingWidget>();
    // Seven players share five rows, so the list is longer than the table. Its front is the
    // leader, who must be in row 0.
    ASSERT_EQ(rows->m_elements.size(), 5u);
    RankedPlayer* leader = Ranking::RankedPlayers().front().Get();
    EXPECT_EQ(rows->m_rankingNames[0]->GetText(), leader->GetName());
    EXPECT_EQ(rows->m_rankingPoints[0]->GetText(), std::to_string(leader->Points()) + " pts");

    TextWriter* writer = GameObject::Find("Dialogue")->GetComponentInChildren<TextWriter>();
    // Only checked for being non-empty, as the text may still be part-way through being written.
    EXPECT_FALSE(writer->m_textComp->GetText().empty());

    // The buttons reach the showcase through their wired calls.
    GameObject::Find("BuyButton")->GetComponent<Button>()->Press();
    // The price of 250 comes off the 375 earned.
    EXPECT_EQ(SimpleBank::Instance()->Money(), 125);
    EXPECT_EQ(TextOf("SwipePad")->GetText(), "Bought for 250");
    // Changing the control has to reach the audio service through the calls stored in the scene.
    GameObject::Find("SFXToggle")->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(TBCore::Umbrella::Instance().Audio()->SFXEnabled());
}

}  // namespace
