/*
 * Creates its lines once, in Start, by walking the object's movements and asking CreateDrawerLine
 * for a renderer per POSITION movement. The end points are read at that moment, so a later change
 * to a movement does not redraw its line.
 */
#include "game/course/PatternDrawer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/course/LineRendererSetup.h"
#include "game/course/PatternMovement.h"

namespace TBGameplay {

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::PatternDrawer, PatternDrawer);

void PatternDrawer::Reflect(engine::TypeBuilder<PatternDrawer>& t) {
    ENGINE_FIELD(t, m_lineRenderTemplate);
    ENGINE_FIELD(t, m_lineMat);
    ENGINE_FIELD(t, m_lineCurve);
}

void PatternDrawer::Start() {
    for (PatternMovement* movement : GetGameObject()->GetComponents<PatternMovement>()) {
        if (movement->PatternType() != PatternMovement::TYPE::POSITION)
            continue;
        DrawerLine made = CreateDrawerLine(m_lineRenderTemplate, GetTransform(), m_lineMat,
                                           m_lineCurve, "PatternDrawer");
        // Stops altogether, because the other movements would copy the same template and log the
        // same failure.
        if (made.failed)
            return;
        if (made.line) {
            made.line->SetPositions({movement->Initial(), movement->End()});
            m_lines.emplace_back(made.line);
        }
    }
}

}  // namespace TBGameplay
