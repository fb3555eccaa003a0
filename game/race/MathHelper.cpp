/*
 * Maps a value linearly from one range to another; the clamped form limits the unclamped result.
 */
#include "game/race/MathHelper.h"

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin,
                                    float outMax) {
    if (inMax == inMin)
        return value < inMin ? outMin : outMax;
    // For example, 15 taken from 0..10 to 100..200 gives 250, beyond outMax.
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin,
                                  float outMax) {
    float m = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    if (m < outMin)
        return outMin;
    if (m > outMax)
        return outMax;
    return m;
}
