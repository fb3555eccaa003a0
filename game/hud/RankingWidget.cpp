/*
 * Start turns the ranking into rows by copying the list, then instantiating the row model under
 * the layout's transform for each participant still alive. Each copy gets its name, points, place
 * and local-player flag through Init.
 */
#include "game/hud/RankingWidget.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/hud/RankingCell.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"

namespace TBGameplay {

void RankingWidget::Reflect(engine::TypeBuilder<RankingWidget>& t) {
    ENGINE_FIELD(t, m_cellModel);
    ENGINE_FIELD(t, m_layout);
}

void RankingWidget::Start() {
    RankingCell* model = m_cellModel.Get();
    engine::VerticalLayoutGroup* layout = m_layout.Get();
    if (!model || !layout) {
        engine::Log::Error("RankingWidget needs m_cellModel and m_layout", Name());
        return;
    }
    // A copy of the list: building rows must not see the ranking change under it.
    const std::vector<engine::Ref<RankedPlayer>> ranked = Ranking::RankedPlayers();
    int32_t index = 0;
    for (const auto& entry : ranked) {
        RankedPlayer* player = entry.Get();
        // A dead entry is skipped before index++ runs, so places stay consecutive: a list of A,
        // dead, B gives rows with index 0 and 1, not 0 and 2.
        if (!player)
            continue;
        RankingCell* cell = engine::Instantiate(model, layout->GetTransform());
        cell->GetGameObject()->SetActive(true);
        cell->Init(player->GetName(), player->Points(), index++, player->IsLocalPlayer());
    }
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::RankingWidget, RankingWidget);
