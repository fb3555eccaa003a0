#include "game/hud/CounterWidget.h"

#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"
#include "game/hud/CounterText.h"

namespace TBGameplay {

void CounterWidget::SetValue(int64_t newValue, bool animate) {
    if (!animate)
        m_followValue = newValue;
    else if (newValue != m_value)
        m_followValue = m_value;
    m_value = newValue;
    Show(m_followValue);
}

void CounterWidget::OnEnable() {
    // The engine stops an object's sequences when it is switched off, so a showing starts the
    // count again unless it still runs (the component alone was switched off and on).
    if (!engine::SequenceScheduler::IsRunning(m_count))
        m_count = StartSequence(Count());
}

engine::Sequence CounterWidget::Count() {
    for (;;) {
        if (m_followValue != m_value) {
            m_followValue = CounterText::StepToward(m_followValue, m_value, StepDivisor());
            Show(m_followValue);
        }
        co_await engine::WaitForSeconds(StepDelay());
    }
}

}  // namespace TBGameplay
