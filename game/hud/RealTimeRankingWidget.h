#pragma once
// A fixed set of ranking rows kept up to date: after every frame in which the ranking changed,
// row i shows the i-th participant's name and points, the local player's row (and name) in its
// own colours. When the local player is ranked below the rows, an extra row shows it with its
// place (counted from 1); otherwise the extra row is hidden. Rows past the number of
// participants are hidden.
//
// From data: {"type": "RealTimeRankingWidget", "m_elements": ["@row0", "@row1", "@row2"],
//             "m_rankingNames": ["@name0", ...], "m_rankingPoints": ["@pts0", ...],
//             "m_rankingRenderers": ["@img0", ...], "m_extraElement": "@extraRow",
//             "m_rankingExtraName": "@extraName", "m_rankingExtraPoints": "@extraPts",
//             "m_extraRank": "@extraRank", "m_pointsSuffix": ""}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace TBGameplay {

/// The live ranking rows.
class RealTimeRankingWidget : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t);

    /// Refreshes every row from the current ranking.
    void UpdateScore();

    /// Creation: listens to the ranking and fills the rows at once.
    void Awake();
    void OnDestroy();

    std::string m_pointsSuffix = "pts";
    std::vector<engine::Ref<engine::Image>> m_rankingRenderers;
    std::vector<engine::Ref<engine::Text>> m_rankingNames;
    std::vector<engine::Ref<engine::Text>> m_rankingPoints;
    std::vector<engine::Ref<engine::GameObject>> m_elements;
    engine::Ref<engine::GameObject> m_extraElement;
    engine::Ref<engine::Image> m_rankingExtraRenderer;
    engine::Ref<engine::Text> m_rankingExtraName;
    engine::Ref<engine::Text> m_rankingExtraPoints;
    engine::Ref<engine::Text> m_extraRank;
    bool m_colorLocalPlayerDifferent = true;
    engine::Color m_otherColor{0, 0, 0, 1};
    engine::Color m_playerColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color m_otherPlayerTextColour{0.5f, 0.5f, 0.5f, 1};
    engine::Color m_playerTextColour{0, 0, 0, 1};

private:
    uint64_t m_subscription = 0;
};

}  // namespace TBGameplay
