/*
 * Provides stateless helpers for wrapping angles, interpolating in key tables and writing
 * ordinals.
 */
#include "game/common/Utils.h"

#include <cassert>

float Utils::UnwindAngle(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

float Utils::EvaluateLerpCurve(std::span<const float> keys, std::span<const float> values,
                               float inKey) {
    assert(keys.size() == values.size() && "keys and values must be parallel arrays");
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        // A key shared by two segments belongs to the one it starts. Two equal neighbouring keys
        // can't match, so the division below never has a zero divisor.
        if (keys[i] <= inKey && inKey < keys[i + 1]) {
            const float t = (inKey - keys[i]) / (keys[i + 1] - keys[i]);
            return values[i] + t * (values[i + 1] - values[i]);
        }
    }
    return 0.0f;
}

std::string Utils::OrdinalNumber(int n) {
    const int d = n % 10;  // truncating: carries the sign of n
    const char* suffix = "th";
    // A negative n such as -1 gives d = -1, which matches no case and keeps "th".
    if (d > 3 || (n >= 10 && n <= 19))
        suffix = "th";
    else if (d == 1)
        suffix = "st";
    else if (d == 2)
        suffix = "nd";
    else if (d == 3)
        suffix = "rd";
    return std::to_string(n) + suffix;
}
