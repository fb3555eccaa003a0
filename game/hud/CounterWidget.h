#pragma once
// The base of the HUD's integer counters (money, resources): a shown value that counts toward
// the real one while the widget is on screen, a StepDivisor()-th of the way every StepDelay()
// seconds (at least 1), landing exactly. Each counter names its own designer fields and says
// how a shown value is written.
#include <cstdint>

#include "engine/scene/Component.h"

namespace TBGameplay {

/// A visibly counting integer.
class CounterWidget : public engine::Component {
public:
    /// A new target; animated counts from the last announced value, otherwise jumps.
    void SetValue(int64_t newValue, bool animate);

    /// Counting runs while the widget is shown: one count, however often it is switched.
    void OnEnable();

    int64_t m_value = 0;
    int64_t m_followValue = 0;

protected:
    /// Writes the shown value.
    virtual void Show(int64_t shown) = 0;
    /// The divisor of each step.
    virtual int32_t StepDivisor() const = 0;
    /// Seconds between steps.
    virtual float StepDelay() const = 0;

private:
    engine::Sequence Count();
    // The running count: switching the component off leaves it running (only switching the
    // object off stops it), so a second showing must not start another beside it.
    engine::SequenceHandle m_count;
};

}  // namespace TBGameplay
