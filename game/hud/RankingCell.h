#pragma once
// One row of a ranking table: the name, the points ("$12pts" with the defaults), the position
// counted from 1, the row tinted for the local player and the position coloured for the podium.
//
// From data: {"type": "RankingCell", "m_renderer": "@rowImage", "m_name": "@name",
//             "m_points": "@points", "m_position": "@position"}
#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace TBGameplay {

/// A ranking row.
class RankingCell : public engine::Component {
public:
    static constexpr engine::Color BLACK{0, 0, 0, 1};
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color MAGENTA{1, 0, 1, 1};

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<RankingCell>& t);

    /// Fills the row; position is 0-based.
    void Init(const std::string& name, int32_t points, int32_t position, bool isPlayer);

    std::string m_pointsSuffix = "pts";
    std::string m_pointsPrefix = "$";
    engine::Ref<engine::Image> m_renderer;
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::Text> m_points;
    engine::Ref<engine::Text> m_position;
    bool m_colorLocalPlayerDifferent = false;
    engine::Color m_otherColor = BLACK;
    engine::Color m_playerColor = GREY;
    bool m_colorWinningPositions = true;
    engine::Color m_firstColor = YELLOW;
    engine::Color m_secondColor = GREY;
    engine::Color m_thirdColor = MAGENTA;
    engine::Color m_normalColor = BLACK;
};

}  // namespace TBGameplay
