#include "game/hud/RankingCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TBGameplay {

void RankingCell::Reflect(engine::TypeBuilder<RankingCell>& t) {
    t.Field("m_pointsSuffix", &RankingCell::m_pointsSuffix);
    t.Field("m_pointsPrefix", &RankingCell::m_pointsPrefix);
    t.Field("m_renderer", &RankingCell::m_renderer);
    t.Field("m_name", &RankingCell::m_name);
    t.Field("m_points", &RankingCell::m_points);
    t.Field("m_position", &RankingCell::m_position);
    t.Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent);
    t.Field("m_otherColor", &RankingCell::m_otherColor);
    t.Field("m_playerColor", &RankingCell::m_playerColor);
    t.Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions);
    t.Field("m_firstColor", &RankingCell::m_firstColor);
    t.Field("m_secondColor", &RankingCell::m_secondColor);
    t.Field("m_thirdColor", &RankingCell::m_thirdColor);
    t.Field("m_normalColor", &RankingCell::m_normalColor);
}

void RankingCell::Init(const std::string& name, int32_t points, int32_t position, bool isPlayer) {
    if (engine::Text* text = m_name.Get())
        text->SetText(name);
    if (engine::Text* text = m_points.Get())
        text->SetText(m_pointsPrefix + std::to_string(points) + m_pointsSuffix);
    if (m_colorLocalPlayerDifferent)
        if (engine::Image* row = m_renderer.Get())
            row->SetColor(isPlayer ? m_playerColor : m_otherColor);
    engine::Text* place = m_position.Get();
    if (!place)
        return;
    place->SetText(std::to_string(position + 1));
    if (m_colorWinningPositions) {
        const engine::Color podium[] = {m_firstColor, m_secondColor, m_thirdColor};
        place->SetColor(position >= 0 && position < 3 ? podium[position] : m_normalColor);
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::RankingCell, RankingCell);
