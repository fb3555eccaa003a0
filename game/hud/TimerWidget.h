#pragma once
// A clock on the HUD: counts up from 0 (a race time) or down from a duration (calling back at
// zero), shows the time as "mm:ss", whole seconds, or whole seconds + 1, and fires
// designer-wired actions at given whole seconds. It runs on game time, so a paused game
// (time scale 0) stops it.
//
// From data: {"type": "TimerWidget", "m_display": "@timeText", "m_displayFormat": "SECONDS",
//             "m_timeActions": [{"time": 5, "action": {"calls": [...]}}]}
// and the methods "StartTimer", "StartCountDown" (float seconds), "PauseTimer",
// "ResumeTimer", "Reset", "AddTime" (float seconds) can be wired to buttons and events.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/WiredEvent.h"

namespace engine {
class Text;
}

namespace TBGameplay {

/// A count-up or count-down timer with a text display.
class TimerWidget : public engine::Component {
public:
    /// How the time is written.
    enum class Format { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    /// An action fired once at a whole second.
    struct TimeAction {
        int32_t time = 0;  ///< whole seconds
        engine::WiredEvent<> action;
        static void Reflect(engine::TypeBuilder<TimeAction>& t);
    };

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<TimerWidget>& t);

    /// Replaces the text element.
    void SetDisplay(engine::Text* display);
    /// Counts up from 0.
    void StartTimer();
    /// Counts down from seconds; callback (may be empty) runs when zero is reached.
    void StartCountDown(float seconds, std::function<void()> callback);
    /// Stops the clock where it is.
    void PauseTimer() { m_running = false; }
    /// Lets a stopped clock go on.
    void ResumeTimer() { m_running = true; }
    /// Back to the start of the current mode (the duration, or 0); running state unchanged.
    void Reset();
    /// Adds seconds to the time (negative subtracts), in either mode.
    void AddTime(float seconds) { m_timer += seconds; }
    bool IsRunning() const { return m_running; }
    /// Seconds on the clock.
    float GetTime() const { return m_timer; }
    /// The whole second at which the last time action fired.
    static int32_t ActionTime() { return s_actionTime; }
    /// Back to a fresh program's 0 (Engine::Reset).
    static void ResetActionTime() { s_actionTime = 0; }

    /// The text for a time in a format: 75.4 s is "01:15", "75" or "76".
    static std::string FormatTime(float seconds, Format format);

    /// Creation: the actions are ordered, largest time first.
    void Awake();
    /// Every frame while running: advance, show, fire at most one action.
    void Update();

    engine::Ref<engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0;
    int32_t m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;

private:
    void StartCountDownFromData(float seconds) { StartCountDown(seconds, {}); }
    static inline int32_t s_actionTime = 0;
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::TimerWidget::Format, "MINUTES_SECONDS", "SECONDS", "SECONDS_PLUS_1");
