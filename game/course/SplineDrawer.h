#pragma once
// Draws a spline as a line: samples it into a line renderer on the first frame, or again every
// physics step for a spline that changes while the game runs.
#include <vector>

#include "engine/math/Math.h"

namespace TBGameplay {

class Spline;

/// Samples a spline into a line renderer.
class SplineDrawer {
public:
    /// Most points one line takes; a larger accuracy is a content error and is cut to this.
    static constexpr int MAX_POINTS = 10000;

    /// Spline parameters of the line's points for an accuracy: 0, 1/accuracy, ... while no more
    /// than accuracy points exist (single-precision steps), so ⌊accuracy⌋ + 1 of them; none
    /// when accuracy < 0, the single point 0 when it is 0.
    static std::vector<float> SampleParameters(float accuracy);
    /// The spline's GetPoint at each of those parameters.
    static std::vector<engine::Vector3> SamplePoints(const Spline& spline, float accuracy);
};

}  // namespace TBGameplay
