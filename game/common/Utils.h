#pragma once
// Small numeric functions shared by the racer, the camera and the finish display.
#include <span>
#include <string>

/// Static numeric functions.
class Utils {
public:
    /// a brought into [−180, 180] by whole turns (180 and −180 are kept as they are).
    static float UnwindAngle(float a);
    /// Piecewise-linear lookup over ascending keys; 0 below the first key, at or above the last
    /// key, or with fewer than two keys (a table's ends are not held).
    static float EvaluateLerpCurve(std::span<const float> keys, std::span<const float> values,
                                   float inKey);
    /// n followed by its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st, 111st.
    static std::string OrdinalNumber(int n);
};
