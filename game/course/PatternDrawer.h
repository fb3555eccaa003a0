#pragma once
// Draws the straight path of each position movement on its object as a two-point line, so a
// level shows where its sliding pieces travel.
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TypeRegistry.h"

namespace TBGameplay {

/// One line per POSITION movement on its object, from the start value to the end value.
class PatternDrawer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PatternDrawer>& t);

    /// Makes the lines.
    void Start();

    /// The line renderers made, one per position movement (missing once destroyed).
    const std::vector<engine::Ref<engine::LineRenderer>>& Lines() const { return m_lines; }

private:
    std::shared_ptr<engine::Template> m_lineRenderTemplate;
    std::shared_ptr<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    std::vector<engine::Ref<engine::LineRenderer>> m_lines;
};

}  // namespace TBGameplay
