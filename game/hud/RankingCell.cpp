/*
 * Fills one ranking row from plain values. Init writes each text that is wired and skips the
 * others, then applies two independent colour rules, one for the row image and one for the
 * position text. It keeps no copy of the values, so a changed ranking needs another call.
 */
#include "game/hud/RankingCell.h"

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TBGameplay {

void RankingCell::Reflect(engine::TypeBuilder<RankingCell>& t) {
    ENGINE_FIELD(t, m_pointsSuffix);
    ENGINE_FIELD(t, m_pointsPrefix);
    ENGINE_FIELD(t, m_renderer);
    ENGINE_FIELD(t, m_name);
    ENGINE_FIELD(t, m_points);
    ENGINE_FIELD(t, m_position);
    ENGINE_FIELD(t, m_colorLocalPlayerDifferent);
    ENGINE_FIELD(t, m_otherColor);
    ENGINE_FIELD(t, m_playerColor);
    ENGINE_FIELD(t, m_colorWinningPositions);
    ENGINE_FIELD(t, m_firstColor);
    ENGINE_FIELD(t, m_secondColor);
    ENGINE_FIELD(t, m_thirdColor);
    ENGINE_FIELD(t, m_normalColor);
}

void RankingCell::Init(const std::string& name, int32_t points, int32_t position, bool isPlayer) {
    if (engine::Text* text = m_name.Get())
        text->SetText(name);
    if (engine::Text* text = m_points.Get())
        text->SetText(m_pointsPrefix + std::to_string(points) + m_pointsSuffix);
    // With the flag off, the row image keeps whatever colour it already has.
    if (m_colorLocalPlayerDifferent)
        if (engine::Image* row = m_renderer.Get())
            row->SetColor(isPlayer ? m_playerColor : m_otherColor);
    engine::Text* place = m_position.Get();
    if (!place)
        return;
    place->SetText(std::to_string(position + 1));
    if (m_colorWinningPositions) {
        const engine::Color podium[] = {m_firstColor, m_secondColor, m_thirdColor};
        // Position 1 is written as "2" and takes m_secondColor; position 3 or a negative one falls
        // outside the array and takes m_normalColor.
        place->SetColor(position >= 0 && position < 3 ? podium[position] : m_normalColor);
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::RankingCell, RankingCell);
