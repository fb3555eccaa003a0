/*
 * Moves a clock up or down each frame, writes it to the display and fires timed actions as whole
 * seconds are reached. Awake sorts the actions, and Update depends on that order to look at one
 * end of the list only. Within a frame the finish callback runs before the display and the
 * actions, so both see a clock it restarted.
 */
#include "game/hud/TimerWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/ResetHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Text.h"

namespace TBGameplay {

void TimerWidget::TimeAction::Reflect(engine::TypeBuilder<TimeAction>& t) {
    ENGINE_FIELD(t, time);
    ENGINE_FIELD(t, action);
}

void TimerWidget::Reflect(engine::TypeBuilder<TimerWidget>& t) {
    ENGINE_FIELD(t, m_display);
    ENGINE_FIELD(t, m_displayFormat);
    ENGINE_FIELD(t, m_timeActions);
    t.Method("StartTimer", &TimerWidget::StartTimer);
    t.Method("StartCountDown", &TimerWidget::StartCountDownFromData);
    t.Method("PauseTimer", &TimerWidget::PauseTimer);
    t.Method("ResumeTimer", &TimerWidget::ResumeTimer);
    t.Method("Reset", &TimerWidget::Reset);
    t.Method("AddTime", &TimerWidget::AddTime);
}

void TimerWidget::SetDisplay(engine::Text* display) {
    m_display = engine::Ref<engine::Text>(display);
}

void TimerWidget::StartTimer() {
    m_timer = 0;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    // The duration is kept in m_time as well, so Reset can return to it; AddTime changes only
    // m_timer, and Reset drops what it added.
    m_time = m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset() {
    m_timer = m_countDown ? m_time : 0.0f;
}

std::string TimerWidget::FormatTime(float seconds, Format format) {
    int s = int(std::floor(seconds));
    switch (format) {
        case Format::SECONDS:
            return std::to_string(s);
        case Format::SECONDS_PLUS_1:
            return std::to_string(s + 1);
        case Format::MINUTES_SECONDS:
        default: {
            // A clock taken below zero (AddTime with a negative amount) reads "-00:05", not
            // "-1:-5".
            if (seconds < 0)
                return "-" + FormatTime(-seconds, format);
            char text[32];
            // Minutes are not folded into hours: 3725 s reads "62:05".
            std::snprintf(text, sizeof text, "%02d:%02d", int(std::floor(seconds / 60.0f)), s % 60);
            return text;
        }
    }
}

void TimerWidget::Awake() {
    // Stable, so actions with equal times keep their listed order; a count-up, taking from the
    // back, fires those in reverse.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::Update() {
    if (!m_running)
        return;
    if (m_countDown) {
        m_timer -= engine::Time::DeltaTime();
        // The clock stops at exactly 0 before the callback runs, so a restart made inside the
        // callback is not undone afterwards.
        if (!(m_timer > 0)) {
            m_timer = 0;
            m_running = false;
            // The callback may start the clock again; what follows reads the time it left.
            if (m_countDownFinishedCallback) {
                // Called through a copy, because a callback that calls StartCountDown assigns to
                // the member and would replace the function while it runs.
                std::function<void()> callback = m_countDownFinishedCallback;
                callback();
            }
        }
    } else {
        m_timer += engine::Time::DeltaTime();
    }
    int s = int(std::floor(m_timer));
    if (engine::Text* display = m_display.Get())
        display->SetText(FormatTime(m_timer, m_displayFormat));
    // Looks at the list once per change of whole second, so two actions due at 5 in a count-down
    // fire at 5 and at 4.
    if (!m_timeActions.empty() && s != m_lastSecond) {
        // The list runs largest time first. A count-down reaches the front action first; a
        // count-up reaches the back one first, at the first second at or past its time.
        auto due = m_countDown ? m_timeActions.begin() : std::prev(m_timeActions.end());
        if (m_countDown ? s <= due->time : s >= due->time) {
            // Set before the action runs so that it can read ActionTime. This is the clock's
            // second, not the action's own: a count-up that jumps from 4 to 7 fires an action set
            // for 5 and stores 7.
            s_actionTime = s;
            // Taken out of the list before it is invoked, so it fires once and Reset does not
            // bring it back.
            TimeAction fired = std::move(*due);
            m_timeActions.erase(due);
            fired.action.Invoke(Name());
        }
        m_lastSecond = s;
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::TimerWidget, TimerWidget);

ENGINE_REGISTER_RESET(TimerWidgetActionTime, &TBGameplay::TimerWidget::ResetActionTime);
