#include "game/course/SplineDrawer.h"

#include "game/course/Spline.h"

namespace TBGameplay {

std::vector<float> SplineDrawer::SampleParameters(float accuracy) {
    std::vector<float> params;
    if (accuracy < 0.0f) return params;
    const float step = 1.0f / accuracy;
    float t = 0.0f;
    do {
        params.push_back(t);
        t += step;
    } while (accuracy >= float(params.size()));
    return params;
}

std::vector<engine::Vector3> SplineDrawer::SamplePoints(const Spline& spline, float accuracy) {
    std::vector<engine::Vector3> points;
    for (float t : SampleParameters(accuracy)) points.push_back(spline.GetPoint(t));
    return points;
}

}  // namespace TBGameplay
