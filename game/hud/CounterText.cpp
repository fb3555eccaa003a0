#include "game/hud/CounterText.h"

namespace TBGameplay {

int64_t CounterText::StepToward(int64_t shown, int64_t target, int32_t divisor) {
    if (shown == target)
        return shown;
    // The distance is taken in unsigned arithmetic: balances at the ends of the range must not
    // overflow on their way.
    const bool up = target > shown;
    const uint64_t distance =
        up ? uint64_t(target) - uint64_t(shown) : uint64_t(shown) - uint64_t(target);
    uint64_t step = distance / uint64_t(divisor < 1 ? 1 : divisor);
    if (step == 0)
        step = 1;
    return up ? int64_t(uint64_t(shown) + step) : int64_t(uint64_t(shown) - step);
}

std::string CounterText::Grouped(int64_t value) {
    const bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace TBGameplay
