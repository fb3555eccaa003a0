#pragma once
// Draws a spline as a line: samples it into a line renderer on the first frame, or again every
// physics step for a spline that changes while the game runs.
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

class Spline;

/// Samples a spline into a line renderer.
class SplineDrawer : public engine::Component {
public:
    /// Most points one line takes; a larger accuracy is a content error and is cut to this.
    static constexpr int MAX_POINTS = 10000;

    static void Reflect(engine::TypeBuilder<SplineDrawer>& t);

    /// Sets up the line (from the template, or a new "LineRender" child) and samples the spline.
    void Start();
    /// Samples the spline again when m_updateInRealtime is set.
    void FixedUpdate();

    /// The line renderer in use (nullptr before the first frame or without one).
    engine::LineRenderer* LineRender() const { return m_lr.Get(); }

    /// Spline parameters of the line's points for an accuracy: 0, 1/accuracy, ... while no more
    /// than accuracy points exist (single-precision steps), so ⌊accuracy⌋ + 1 of them; none
    /// when accuracy < 0, the single point 0 when it is 0.
    static std::vector<float> SampleParameters(float accuracy);
    /// The spline's GetPoint at each of those parameters.
    static std::vector<engine::Vector3> SamplePoints(const Spline& spline, float accuracy);

private:
    void AddPointsSpline();

    bool m_updateInRealtime = false;
    engine::Ref<Spline> m_spline;
    std::shared_ptr<engine::Template> m_lineRenderTemplate;
    std::shared_ptr<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_accuracy = 100.0f;  // sampling steps
    engine::Ref<engine::LineRenderer> m_lr;
    bool m_reportedAccuracy = false;
};

}  // namespace TBGameplay
