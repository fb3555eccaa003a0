/*
 * Drives a timer frame by frame, counting down or up, and checks its display text, its time, its
 * finish callback and the actions tied to given seconds. MakeTimer builds and configures the
 * timer, the tests advance it with Frames or Shown, and fired actions append to m_fired, which is
 * compared in order. Steps of 0.25 s and 0.5 s are exact in binary floating point, so sums land
 * exactly on whole seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hud/TimerWidget.h"

using namespace engine;
using TBGameplay::TimerWidget;
using Format = TimerWidget::Format;

namespace {

class TimerWidgetTest : public EngineTest {
protected:
    /// A timer with a display; actions at the given seconds record "second@ActionTime".
    TimerWidget* MakeTimer(Format format, std::vector<int> actionSeconds = {}) {
        GameObject* go = GameObject::Create("Timer");
        // Kept inactive until the display, format and actions are set, so the timer does not start
        // up half configured.
        go->SetActive(false);
        m_text = go->AddComponent<Text>();
        auto* timer = go->AddComponent<TimerWidget>();
        timer->SetDisplay(m_text);
        timer->m_displayFormat = format;
        for (int second : actionSeconds) {
            TimerWidget::TimeAction action;
            action.time = second;
            // The second is captured by value because the loop variable is gone when the action
            // fires. ActionTime is read at that moment, so "5@5" shows both the configured second
            // and the one the timer reports.
            action.action.AddListener([this, second] {
                m_fired.push_back(std::to_string(second) + "@" +
                                  std::to_string(TimerWidget::ActionTime()));
            });
            timer->m_timeActions.push_back(std::move(action));
        }
        go->SetActive(true);
        return timer;
    }
    /// Runs frames of `step` seconds and collects what the display showed after each.
    std::vector<std::string> Shown(int frames, float step) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, step);
            out.push_back(m_text->GetText());
        }
        return out;
    }
    Text* m_text = nullptr;
    std::vector<std::string> m_fired;
};

TEST(TimerWidgetFormatTest, FormatsTheTime) {
    struct Case {
        float seconds;
        Format format;
        const char* text;
    };
    // Fractions are cut, not rounded: 59.99 gives "00:59" and -5.5 gives "-00:05". SECONDS_PLUS_1
    // adds one after the cut, so 75.4 becomes 76 and 0 becomes 1. Minutes may grow past two
    // digits.
    for (const Case& c :
         {Case{75.4f, Format::MINUTES_SECONDS, "01:15"}, Case{75.4f, Format::SECONDS, "75"},
          Case{75.4f, Format::SECONDS_PLUS_1, "76"}, Case{0, Format::MINUTES_SECONDS, "00:00"},
          Case{59.99f, Format::MINUTES_SECONDS, "00:59"},
          Case{3599.5f, Format::MINUTES_SECONDS, "59:59"},
          Case{6000, Format::MINUTES_SECONDS, "100:00"}, Case{0, Format::SECONDS_PLUS_1, "1"},
          Case{-5.5f, Format::MINUTES_SECONDS, "-00:05"},
          Case{-65, Format::MINUTES_SECONDS, "-01:05"}}) {
        EXPECT_EQ(TimerWidget::FormatTime(c.seconds, c.format), c.text) << c.seconds << " s";
    }
}

TEST_F(TimerWidgetTest, CountDownReachesZeroOnceAndStops) {
    TimerWidget* timer = MakeTimer(Format::SECONDS_PLUS_1);
    int finished = 0;
    timer->StartCountDown(2, [&] { ++finished; });
    // The first four frames leave 1.75, 1.5, 1.25 and 1 s, shown as 1 + 1 = 2. The next four go
    // from 0.75 down to 0 and show 1, and the ninth finds the timer stopped.
    EXPECT_EQ(Shown(9, 0.25f),
              (std::vector<std::string>{"2", "2", "2", "2", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->GetTime(), 0);
    Frames(4, 0.25f);
    EXPECT_EQ(finished, 1) << "a stopped count-down calls back once";
}

TEST_F(TimerWidgetTest, ACallbackMayStartTheNextCountDown) {
    TimerWidget* timer = MakeTimer(Format::SECONDS);
    int rounds = 0;
    // A named std::function lets the callback pass itself on. The finishing round must not clear
    // the running state after calling it, or it would stop the round just started.
    std::function<void()> again = [&] {
        if (++rounds < 3)
            timer->StartCountDown(1, again);
    };
    timer->StartCountDown(1, again);
    // Three rounds of four frames fit exactly, so a round that lost a frame would leave the count
    // at 2.
    Frames(12, 0.25f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerWidgetTest, CountDownFiresEachActionAtTheFirstSecondAtOrBelowIt) {
    TimerWidget* timer = MakeTimer(Format::SECONDS, {2, 5});
    timer->StartCountDown(10, {});
    Frames(9, 0.5f);  // 5.5 s left: second 5
    EXPECT_EQ(m_fired, (std::vector<std::string>{"5@5"}));
    Frames(6, 0.5f);  // 2.5 s left: second 2
    EXPECT_EQ(m_fired, (std::vector<std::string>{"5@5", "2@2"}));
    // This run passes seconds 5 and 2 again, but both actions were used up by the first one.
    timer->StartCountDown(10, {});
    Frames(30, 0.5f);
    EXPECT_EQ(m_fired.size(), 2u) << "fired actions are gone for good";
}

TEST_F(TimerWidgetTest, CountUpFiresEachActionWhenItsSecondIsReached) {
    // Listed in reverse on purpose of the check: the firing order follows the clock, not the list.
    TimerWidget* timer = MakeTimer(Format::MINUTES_SECONDS, {3, 1});
    timer->StartTimer();
    Frames(3, 0.5f);  // 1.5 s
    EXPECT_EQ(m_fired, (std::vector<std::string>{"1@1"}));
    EXPECT_EQ(m_text->GetText(), "00:01");
    Frames(3, 0.5f);  // 3.0 s
    EXPECT_EQ(m_fired, (std::vector<std::string>{"1@1", "3@3"}));
}

TEST_F(TimerWidgetTest, PauseResetAndAddTime) {
    TimerWidget* timer = MakeTimer(Format::SECONDS, {25});
    int finished = 0;
    timer->StartCountDown(30, [&] { ++finished; });
    Frames(24, 0.5f);  // 12 s
    EXPECT_FLOAT_EQ(timer->GetTime(), 18);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"25@25"}));

    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 30);
    EXPECT_TRUE(timer->IsRunning());
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 29);

    timer->PauseTimer();
    std::string shown = m_text->GetText();
    Frames(20, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 29) << "a paused timer does not advance";
    EXPECT_EQ(m_text->GetText(), shown);
    timer->ResumeTimer();

    timer->AddTime(10);  // 39 s left
    // 38 of the 39 s pass, so the callback must still be waiting. The two frames after that use up
    // the last second, which shows that the callback survived Reset, pause and AddTime.
    Frames(76, 0.5f);
    EXPECT_EQ(finished, 0);
    Frames(2, 0.5f);
    EXPECT_EQ(finished, 1);

    timer->StartTimer();
    Frames(4, 0.5f);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 0) << "a count-up resets to 0";
}

TEST_F(TimerWidgetTest, TimeScaleZeroHoldsTheClock) {
    TimerWidget* timer = MakeTimer(Format::MINUTES_SECONDS);
    timer->StartTimer();
    Frames(2, 0.5f);
    Time::SetTimeScale(0);
    // These frames would add 5 s at normal scale, giving 6 instead of 1.
    Frames(10, 0.5f);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(timer->GetTime(), 1);
}

}  // namespace
