/*
 * Checks the on-screen counters: the arithmetic of one counting step, the grouping of digits, and
 * the widgets that count towards a bank balance, a resource or an experience progress. The widget
 * tests change a value through its manager, then run frames of STEP_FRAME seconds and record what
 * the text or bar shows after each. A step covers a fraction of the gap that is left, so the
 * recorded values start with large strides and end with small ones. Widgets are wired to their
 * text or image before the value under test changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/hud/CoinWidget.h"
#include "game/hud/CounterText.h"
#include "game/hud/ExperienceWidget.h"
#include "game/hud/ResourcesWidget.h"
#include "game/progression/Experience.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/ResourcesManager.h"
#include "game/progression/SimpleBank.h"

using namespace engine;
using namespace TBGameplay;

namespace {

/// One frame is longer than a counting step's pause, so every frame takes one step.
constexpr float STEP_FRAME = 0.05f;

// StepToward moves by the gap divided by the divisor, rounded towards zero, but by at least one,
// so the count cannot stall short of its target. From 43 to 100 by 4 the gap is 57, the step 14
// and the result 57; from 10 to 8 the quotient is 0, so the step is one down to 9.
TEST(CounterTextTest, StepsLandExactlyOnTheTarget) {
    struct Case {
        int64_t from, to;
        int32_t divisor;
        std::vector<int64_t> shown;
    };
    // The last case has a gap wider than int64_t can hold, so a plain signed subtraction would
    // overflow there.
    const Case cases[] = {
        {0, 100, 4, {25, 43, 57, 67, 75, 81, 85, 88, 91, 93, 94, 95, 96, 97, 98, 99, 100}},
        {10, 8, 4, {9, 8}},
        {0, -9, 4, {-2, -3, -4, -5, -6, -7, -8, -9}},
        {5, 500, 1, {500}},
        {5, 500, 0, {500}},  // a divisor below 1 jumps rather than dividing by zero
        {std::numeric_limits<int64_t>::min(),
         std::numeric_limits<int64_t>::max(),
         1,
         {std::numeric_limits<int64_t>::max()}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> shown;
        // The limit of 100 entries turns a step that never lands into a failed comparison rather
        // than an endless loop.
        for (int64_t v = c.from; v != c.to && shown.size() < 100;)
            shown.push_back(v = CounterText::StepToward(v, c.to, c.divisor));
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to << " by " << c.divisor;
    }
}

TEST(CounterTextTest, GroupsThousands) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // The lowest int64_t has no positive counterpart in the same type, so it catches grouping that
    // simply negates the value first.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
          Case{-20, "-20"}, Case{-1234, "-1,234"},
          Case{std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(CounterText::Grouped(c.value), c.text);
    }
}

class CounterWidgetsTest : public KitTest {
protected:
    /// What the text showed after each of up to `frames` frames, until it stops changing.
    std::vector<std::string> Count(Text* text, int frames = 60) {
        // The text after the first frame is kept in any case, so a text that stands still gives
        // one entry. Later frames add an entry only when the text differs from the last one.
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, STEP_FRAME);
            if (out.empty() || out.back() != text->GetText())
                out.push_back(text->GetText());
        }
        return out;
    }
};

TEST_F(CounterWidgetsTest, CoinWidgetCountsFromTheLastAnnouncedBalance) {
    StartServices();
    SimpleBank::Instance()->OverrideMoney(0);
    Text* text = MakeText();
    auto* coins = text->GetGameObject()->AddComponent<CoinWidget>();
    coins->m_currentMoney = Ref<Text>(text);
    coins->m_currencyPrefix = "$";
    // The balance is shown at once, without counting: no frame runs before the check.
    coins->SetMoneyText();
    EXPECT_EQ(text->GetText(), "$0");

    // Each step is a quarter of the gap, rounded down: 1000 / 4 gives 250, then 750 / 4 adds 187
    // for 437, and 563 / 4 adds 140 for 577.
    SimpleBank::Instance()->OverrideMoney(1000);
    std::vector<std::string> shown = Count(text);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{"$250", "$437", "$577", "$682", "$761"}));
    EXPECT_EQ(shown.back(), "$1,000");

    // A gap of 2 is less than the divisor, so the count goes down by one a frame.
    SimpleBank::Instance()->AddMoney(-2);
    EXPECT_EQ(Count(text), (std::vector<std::string>{"$999", "$998"}));
    SimpleBank::Instance()->OverrideMoney(998);
    EXPECT_EQ(Count(text, 5), (std::vector<std::string>{"$998"}))
        << "the same balance again shows nothing new";

    // A change while counting starts the new count from the last announced balance.
    SimpleBank::Instance()->OverrideMoney(2000);
    // One frame leaves the count partway between 998 and 2000. The next announcement puts the text
    // at 2000 straight away, before another frame, and counts down from there.
    Frames(1, STEP_FRAME);
    SimpleBank::Instance()->OverrideMoney(0);
    EXPECT_EQ(text->GetText(), "$2,000");
    EXPECT_EQ(Count(text).back(), "$0");
}

TEST_F(CounterWidgetsTest, SwitchingACounterOffAndOnKeepsOneCount) {
    // However often the widget or its object is switched off and on, each frame takes one
    // step of one count: never two counts side by side, each taking its own steps.
    StartServices();
    SimpleBank::Instance()->OverrideMoney(0);
    Text* text = MakeText();
    auto* coins = text->GetGameObject()->AddComponent<CoinWidget>();
    coins->m_currentMoney = Ref<Text>(text);
    coins->SetMoneyText();
    // Both ways of switching are mixed here, the component alone and then its whole object, before
    // the balance changes.
    for (int i = 0; i < 3; ++i) {
        coins->SetEnabled(false);
        coins->SetEnabled(true);
    }
    text->GetGameObject()->SetActive(false);
    text->GetGameObject()->SetActive(true);
    coins->SetEnabled(false);
    coins->SetEnabled(true);
    SimpleBank::Instance()->OverrideMoney(100);
    // A second count stepping the same value in the same frame would skip entries, showing 43
    // where 25 is expected.
    std::vector<std::string> shown = Count(text);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
              (std::vector<std::string>{"25", "43", "57", "67"}));
    EXPECT_EQ(shown.back(), "100");
}

TEST_F(CounterWidgetsTest, ResourcesWidgetFollowsOnlyItsOwnResource) {
    StartServices();
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->OverrideValue("gems", 40);
    GameObject* go = GameObject::Create("Gems");
    // The object stays off while its fields are filled in, so the widget already has its text and
    // resource name when it comes on and shows the value without a frame.
    go->SetActive(false);
    Text* text = go->AddComponent<Text>();
    auto* widget = go->AddComponent<ResourcesWidget>();
    widget->m_currentValue = Ref<Text>(text);
    widget->m_resource = "gems";
    widget->m_resourceSuffix = " gems";
    // The speed acts as the divisor: from 40 to 48 the steps are 8 / 2, 4 / 2 and 2 / 2, then the
    // minimum of one, giving 44, 46, 47 and 48.
    widget->m_valueInterpSpeed = 2;
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), "40 gems");

    resources->OverrideValue("keys", 999);
    EXPECT_EQ(Count(text, 5), (std::vector<std::string>{"40 gems"}));
    resources->Add("gems", 8);
    EXPECT_EQ(Count(text), (std::vector<std::string>{"44 gems", "46 gems", "47 gems", "48 gems"}));
}

// Puts an experience bar beside a manager whose table has three levels. XP is counted within the
// level, so the bar's fill is the XP since the last level-up over the current level's threshold.
class ExperienceWidgetTest : public CounterWidgetsTest {
protected:
    void SetUp() override {
        CounterWidgetsTest::SetUp();
        GameObject* go = GameObject::Create("Experience");
        go->SetActive(false);
        auto* xp = go->AddComponent<Experience>();
        xp->m_xpData = std::make_shared<ExpData>();
        xp->m_xpData->levelData = {{100, 1}, {200, 2}, {400, 3}};
        xp->m_accumulativeXP = false;
        go->AddComponent<ExperienceManager>();
        // The experience object goes live before the bar is built, so its manager and table are in
        // place when the widget comes on.
        go->SetActive(true);

        GameObject* ui = GameObject::Create("XpBar");
        ui->SetActive(false);
        m_level = GameObject::Create("Level", ui->GetTransform())->AddComponent<Text>();
        m_next = GameObject::Create("Next", ui->GetTransform())->AddComponent<Text>();
        m_bar = GameObject::Create("Bar", ui->GetTransform())->AddComponent<Image>();
        m_widget = ui->AddComponent<ExperienceWidget>();
        m_widget->m_levelText = Ref<Text>(m_level);
        m_widget->m_nextLevelText = Ref<Text>(m_next);
        m_widget->m_progressImage = Ref<Image>(m_bar);
        m_widget->m_prefix = "LV";
        ui->SetActive(true);
    }
    // Unlike Count, this keeps one entry for each frame, repeats included, so an index into the
    // result is a frame number.
    std::vector<float> Bar(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, STEP_FRAME);
            out.push_back(m_bar->FillAmount());
        }
        return out;
    }
    Text* m_level = nullptr;
    Text* m_next = nullptr;
    Image* m_bar = nullptr;
    ExperienceWidget* m_widget = nullptr;
};

TEST_F(ExperienceWidgetTest, TheBarEasesUpDropsAtOnceAndJumpsOnALevelUp) {
    // Levels count from 0 inside and from 1 on screen, so level 0 reads as 1 with 2 as the next.
    EXPECT_EQ(m_level->GetText(), "LV 1 ");
    EXPECT_EQ(m_next->GetText(), "LV 2 ");
    ExperienceManager::Instance()->GiveXP(10);
    // Ten frames let the bar settle on 10 / 100 before the easing is measured from there.
    Bar(10);
    EXPECT_FLOAT_EQ(m_bar->FillAmount(), 0.1f);

    ExperienceManager::Instance()->GiveXP(40);  // 0.5
    std::vector<float> up = Bar(12);
    // Each frame closes a quarter of the gap to 0.5: 0.1 + 0.4 / 4 is 0.2, then 0.3 / 4 adds
    // 0.075, and 0.225 / 4 adds 0.05625.
    EXPECT_NEAR(up[0], 0.2f, 1e-5f);
    EXPECT_NEAR(up[1], 0.275f, 1e-5f);
    EXPECT_NEAR(up[2], 0.33125f, 1e-5f);
    for (size_t i = 1; i < up.size(); ++i)
        EXPECT_GE(up[i], up[i - 1]);
    EXPECT_FLOAT_EQ(up.back(), 0.5f) << "snaps once closer than the smallest step";

    m_widget->SetValue(0.2f, true);
    EXPECT_FLOAT_EQ(Bar(1)[0], 0.2f) << "a drop is instant";

    // The XP stands at 50, so 90 more makes 140; the level-up takes off 100 and leaves 40.
    ExperienceManager::Instance()->GiveXP(90);  // level 1 with 40 of 200
    EXPECT_EQ(m_level->GetText(), "LV 2 ");
    EXPECT_EQ(m_next->GetText(), "LV 3 ");
    EXPECT_FLOAT_EQ(m_bar->FillAmount(), 0.2f) << "a level-up puts the bar at the new progress";
    EXPECT_FLOAT_EQ(Bar(1)[0], 0.2f);
}

TEST_F(ExperienceWidgetTest, SwitchingTheBarOffAndOnKeepsOneEasing) {
    for (int i = 0; i < 2; ++i) {
        m_widget->SetEnabled(false);
        m_widget->SetEnabled(true);
    }
    ExperienceManager::Instance()->GiveXP(10);
    Bar(10);
    ExperienceManager::Instance()->GiveXP(40);  // 0.1 to 0.5
    // Two easings at work would close the gap twice a frame and reach 0.275 in the first.
    std::vector<float> up = Bar(3);
    EXPECT_NEAR(up[0], 0.2f, 1e-5f);
    EXPECT_NEAR(up[1], 0.275f, 1e-5f);
    EXPECT_NEAR(up[2], 0.33125f, 1e-5f);
}

}  // namespace
