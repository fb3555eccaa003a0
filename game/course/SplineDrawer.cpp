/*
 * Turns a spline into a polyline. Start obtains a line renderer through CreateDrawerLine and fills
 * it once; FixedUpdate refills it only in realtime mode. Both go through AddPointsSpline, which
 * caps the accuracy, samples the spline's GetPoint at evenly stepped parameters and hands the
 * whole list to the renderer.
 */
#include "game/course/SplineDrawer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/LineRendererSetup.h"
#include "game/course/Spline.h"

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SplineDrawer, SplineDrawer);

void SplineDrawer::Reflect(engine::TypeBuilder<SplineDrawer>& t) {
    ENGINE_FIELD(t, m_updateInRealtime);
    ENGINE_FIELD(t, m_spline);
    ENGINE_FIELD(t, m_lineRenderTemplate);
    ENGINE_FIELD(t, m_lineMat);
    ENGINE_FIELD(t, m_lineCurve);
    ENGINE_FIELD(t, m_accuracy);
}

std::vector<float> SplineDrawer::SampleParameters(float accuracy) {
    std::vector<float> params;
    if (accuracy < 0.0f)
        return params;
    // An accuracy of 0 makes this step infinite, but t is stored before the step is added, so the
    // result is still the single point 0.
    const float step = 1.0f / accuracy;
    float t = 0.0f;
    do {
        // The test below uses >=, so the end of the spline gets a point too: accuracy 4 gives 0,
        // 0.25, 0.5, 0.75 and 1.
        params.push_back(t);
        t += step;
    } while (accuracy >= float(params.size()));
    return params;
}

std::vector<engine::Vector3> SplineDrawer::SamplePoints(const Spline& spline, float accuracy) {
    std::vector<engine::Vector3> points;
    for (float t : SampleParameters(accuracy))
        points.push_back(spline.GetPoint(t));
    return points;
}

void SplineDrawer::Start() {
    if (!m_spline) {
        engine::Log::Error("Spline is null", Name());
        return;
    }
    // A template's line is left as the template made it; without a line renderer nothing is drawn.
    DrawerLine made = CreateDrawerLine(m_lineRenderTemplate, GetTransform(), m_lineMat, m_lineCurve,
                                       "SplineDrawer");
    m_lr = made.line;
    if (m_lr)
        AddPointsSpline();
}

void SplineDrawer::FixedUpdate() {
    // m_lr is still empty here if Start found no spline or got no line.
    if (m_updateInRealtime && m_spline && m_lr)
        AddPointsSpline();
}

void SplineDrawer::AddPointsSpline() {
    const Spline* spline = m_spline.Get();
    engine::LineRenderer* lr = m_lr.Get();
    if (!spline || !lr)
        return;
    float accuracy = m_accuracy;
    if (accuracy > float(MAX_POINTS)) {
        if (!m_reportedAccuracy)
            engine::Log::Warning("SplineDrawer m_accuracy " + std::to_string(m_accuracy) +
                                     " is more points than a line takes; drawing " +
                                     std::to_string(MAX_POINTS),
                                 Name());
        // In realtime mode this runs every physics step, so the flag keeps the warning to one per
        // component.
        m_reportedAccuracy = true;
        accuracy = float(MAX_POINTS);
    }
    lr->SetPositions(SamplePoints(*spline, accuracy));
}

}  // namespace TBGameplay
