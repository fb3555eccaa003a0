#include "game/course/PatternDrawer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/PatternMovement.h"

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::PatternDrawer, PatternDrawer);

void PatternDrawer::Reflect(engine::TypeBuilder<PatternDrawer>& t) {
    t.Field("m_lineRenderTemplate", &PatternDrawer::m_lineRenderTemplate);
    t.Field("m_lineMat", &PatternDrawer::m_lineMat);
    t.Field("m_lineCurve", &PatternDrawer::m_lineCurve);
}

void PatternDrawer::Start() {
    for (PatternMovement* movement : GetGameObject()->GetComponents<PatternMovement>()) {
        if (movement->PatternType() != PatternMovement::TYPE::POSITION)
            continue;
        std::vector<engine::Vector3> ends{movement->Initial(), movement->End()};
        if (m_lineRenderTemplate) {
            engine::GameObject* line = nullptr;
            try {
                line = engine::Instantiate(*m_lineRenderTemplate, GetTransform());
            } catch (const engine::SceneLoadError& e) {
                engine::Log::Error(
                    std::string("PatternDrawer m_lineRenderTemplate cannot be copied: ") + e.what(),
                    Name());
                return;
            }
            if (engine::LineRenderer* lr =
                    line ? line->GetComponent<engine::LineRenderer>() : nullptr) {
                lr->SetPositions(std::move(ends));
                m_lines.emplace_back(lr);
            }
            continue;
        }
        engine::GameObject* line = engine::GameObject::Create("LineRender", GetTransform());
        engine::LineRenderer* lr = line->AddComponent<engine::LineRenderer>();
        lr->SetPositions(std::move(ends));
        if (m_lineMat)
            lr->SetMaterial(m_lineMat);
        lr->SetWidthCurve(m_lineCurve);
        m_lines.emplace_back(lr);
    }
}

}  // namespace TBGameplay
