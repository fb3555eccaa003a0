#pragma once
// Shared arithmetic of the HUD's counting widgets: the step a shown integer takes toward its
// target, and the grouped number format ("1,234,567").
#include <cstdint>
#include <string>

namespace TBGameplay {

/// Counting helpers of the counter widgets.
class CounterText {
public:
    /// The next shown value on the way from shown to target: a divisor-th of the distance,
    /// truncated, and at least 1 in the right direction, so the count always lands exactly.
    /// A divisor below 1 counts as 1 (a jump).
    static int64_t StepToward(int64_t shown, int64_t target, int32_t divisor);
    /// value with its thousands grouped by commas, no decimals.
    static std::string Grouped(int64_t value);
};

}  // namespace TBGameplay
