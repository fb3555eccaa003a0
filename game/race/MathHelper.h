#pragma once
// Linear range mapping for game code.

/// Static range mapping.
class MathHelper {
public:
    /// value moved from [inMin, inMax] to [outMin, outMax] on the same line, extrapolating
    /// outside. An empty input range (inMin == inMax) has no line: it maps as a step, outMin
    /// below inMin and outMax at or above it, rather than dividing by zero.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin,
                                   float outMax);
    /// The same, kept between outMin and outMax (outMin wins when it lies above outMax).
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
};
