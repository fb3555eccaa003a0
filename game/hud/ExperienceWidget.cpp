/*
 * Keeps two level texts and a progress bar in step with ExperienceManager. Awake subscribes to its
 * progress and level-up events and draws the current state. A progress event sets a new target,
 * m_value, through SetValue, while a level-up redraws everything through Init. The looping Ease
 * sequence, started by OnEnable, moves m_followValue toward m_value, and Refresh writes
 * m_followValue to the bar.
 */
#include "game/hud/ExperienceWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SequenceScheduler.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ExperienceManager.h"

namespace TBGameplay {
namespace {
bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude but has a floor of 1e-6, which is what
    // applies to values between 0 and 1.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace

void ExperienceWidget::Reflect(engine::TypeBuilder<ExperienceWidget>& t) {
    ENGINE_FIELD(t, m_levelText);
    ENGINE_FIELD(t, m_nextLevelText);
    ENGINE_FIELD(t, m_progressImage);
    ENGINE_FIELD(t, m_suffix);
    ENGINE_FIELD(t, m_prefix);
    ENGINE_FIELD(t, m_valueInterpSpeed);
    ENGINE_FIELD(t, m_valueDelay);
    ENGINE_FIELD(t, m_stepValue);
    t.Method("Init", &ExperienceWidget::Init);
}

std::string ExperienceWidget::LevelText(const std::string& prefix, int32_t number,
                                        const std::string& suffix) {
    return prefix + " " + std::to_string(number) + " " + suffix;
}

void ExperienceWidget::SetValue(float newValue, bool animate) {
    // m_followValue must be set before m_value is overwritten: an animated change first jumps to
    // the old target, even mid-ease. Repeating the same target leaves a running ease alone.
    if (!animate)
        m_followValue = newValue;
    else if (!Approximately(newValue, m_value))
        m_followValue = m_value;
    m_value = newValue;
    Refresh();
}

void ExperienceWidget::HandleLevelUp(int32_t /*obj*/, int32_t /*reward*/) {
    Init();
}

void ExperienceWidget::Init() {
    ExperienceManager* manager = ExperienceManager::Instance();
    if (!manager)
        return;
    int32_t level = manager->Level();
    // The shown number is one above the manager's level: level 2 reads as 3 here and 4 in the
    // next-level text.
    if (engine::Text* text = m_levelText.Get())
        text->SetText(LevelText(m_prefix, level + 1, m_suffix));
    if (engine::Text* text = m_nextLevelText.Get())
        text->SetText(LevelText(m_prefix, level + 2, m_suffix));
    m_value = manager->CurrentXPNormalized();
    SetValue(m_value, false);
}

void ExperienceWidget::Refresh() {
    if (engine::Image* bar = m_progressImage.Get())
        bar->SetFillAmount(m_followValue);
}

void ExperienceWidget::Awake() {
    // The handlers hold a Ref, not a raw pointer, and do nothing once it no longer resolves.
    engine::Ref<ExperienceWidget> self(this);
    m_xpSubscription = ExperienceManager::XPChanged.Subscribe([self](float progress) {
        if (ExperienceWidget* widget = self.Get())
            widget->HandleXPChanged(progress);
    });
    m_levelSubscription =
        ExperienceManager::LevelUp.Subscribe([self](int32_t level, int32_t reward) {
            if (ExperienceWidget* widget = self.Get())
                widget->HandleLevelUp(level, reward);
        });
    Init();
}

void ExperienceWidget::OnEnable() {
    // Switching the object off stops the easing; switching only the component off does not.
    if (!engine::SequenceScheduler::IsRunning(m_ease))
        m_ease = StartSequence(Ease());
}

void ExperienceWidget::OnDestroy() {
    ExperienceManager::XPChanged.Unsubscribe(m_xpSubscription);
    ExperienceManager::LevelUp.Unsubscribe(m_levelSubscription);
}

engine::Sequence ExperienceWidget::Ease() {
    for (;;) {
        if (Approximately(m_followValue, m_value)) {
            m_followValue = m_value;
        } else {
            float d = m_value - m_followValue;
            // A falling target gives a negative distance, so it also lands here and the bar drops
            // in one step.
            if (d < m_stepValue) {
                m_followValue = m_value;
            } else {
                float step = d / float(std::max(m_valueInterpSpeed, 1));
                // With the defaults, going from 0.2 to 0.6 adds 0.1 first; at a distance of 0.06 a
                // quarter is 0.015, so the minimum 0.02 is added instead.
                m_followValue += std::max(step, m_stepValue);
            }
        }
        Refresh();
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ExperienceWidget, ExperienceWidget);
