/*
 * Awake subscribes to the ranking's change event and does a first fill; from then on each event
 * runs UpdateScore, which works everything out again from the current ranking and carries nothing
 * over between calls. The designer lists are parallel: index i in the elements, names, points and
 * renderers belongs to one row, and the length of m_elements alone decides how many rows there
 * are. OnDestroy ends the subscription.
 */
#include "game/hud/RealTimeRankingWidget.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"

namespace TBGameplay {
namespace {
// Lets the parallel lists be shorter than m_elements: an index past the end gives null, just as an
// unset reference does, and the caller skips that part of the row.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}
}  // namespace

void RealTimeRankingWidget::Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t) {
    ENGINE_FIELD(t, m_pointsSuffix);
    ENGINE_FIELD(t, m_rankingRenderers);
    ENGINE_FIELD(t, m_rankingNames);
    ENGINE_FIELD(t, m_rankingPoints);
    ENGINE_FIELD(t, m_elements);
    ENGINE_FIELD(t, m_extraElement);
    ENGINE_FIELD(t, m_rankingExtraRenderer);
    ENGINE_FIELD(t, m_rankingExtraName);
    ENGINE_FIELD(t, m_rankingExtraPoints);
    ENGINE_FIELD(t, m_extraRank);
    ENGINE_FIELD(t, m_colorLocalPlayerDifferent);
    ENGINE_FIELD(t, m_otherColor);
    ENGINE_FIELD(t, m_playerColor);
    ENGINE_FIELD(t, m_otherPlayerTextColour);
    ENGINE_FIELD(t, m_playerTextColour);
    t.Method("UpdateScore", &RealTimeRankingWidget::UpdateScore);
}

void RealTimeRankingWidget::UpdateScore() {
    // Participants destroyed this frame are skipped rather than shown as empty rows.
    std::vector<RankedPlayer*> ranked;
    for (const auto& entry : Ranking::RankedPlayers())
        if (RankedPlayer* p = entry.Get())
            ranked.push_back(p);
    const size_t n = ranked.size();
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (engine::GameObject* row = m_elements[i].Get())
            row->SetActive(i < n);
        // ranked[i] exists only below n, so this must come before the access. With 3 rows and 2
        // participants, row 2 is hidden above and its texts are left as they were.
        if (i >= n)
            continue;
        const RankedPlayer& player = *ranked[i];
        if (engine::Text* name = At(m_rankingNames, i)) {
            // With the flag off, neither this colour nor the image's below is touched, so both
            // keep what the scene gave them.
            if (m_colorLocalPlayerDifferent)
                name->SetColor(player.IsLocalPlayer() ? m_playerTextColour
                                                      : m_otherPlayerTextColour);
            name->SetText(player.GetName());
        }
        if (engine::Text* points = At(m_rankingPoints, i))
            points->SetText(std::to_string(player.Points()) + m_pointsSuffix);
        if (player.IsLocalPlayer())
            localShown = true;
        if (m_colorLocalPlayerDifferent)
            if (engine::Image* image = At(m_rankingRenderers, i))
                image->SetColor(player.IsLocalPlayer() ? m_playerColor : m_otherColor);
    }
    engine::GameObject* extra = m_extraElement.Get();
    if (!extra)
        return;
    // The last local player below the rows, if any.
    int rank = -1;
    // Starts at the first place without a row. With 3 rows and the local player at index 6, i runs
    // from 3 and rank ends as 6; with no more participants than rows the loop does not run and
    // rank stays -1.
    for (size_t i = m_elements.size(); i < n && !localShown; ++i)
        if (ranked[i]->IsLocalPlayer())
            rank = int(i);
    // The extra row is for a local player the rows do not show; with none to show it stays
    // hidden rather than showing a stale name beside a made-up rank.
    extra->SetActive(rank >= 0);
    if (rank < 0)
        return;
    if (engine::Text* name = m_rankingExtraName.Get())
        name->SetText(ranked[size_t(rank)]->GetName());
    if (engine::Text* points = m_rankingExtraPoints.Get())
        points->SetText(std::to_string(ranked[size_t(rank)]->Points()) + m_pointsSuffix);
    // Places are counted from 1, as the player reads them: the seventh shows 7.
    if (engine::Text* text = m_extraRank.Get())
        text->SetText(std::to_string(rank + 1));
}

void RealTimeRankingWidget::Awake() {
    // The handler holds a Ref and tests it on each event instead of capturing this, so a call that
    // arrives after the widget is gone does nothing.
    engine::Ref<RealTimeRankingWidget> self(this);
    m_subscription = Ranking::RankingChanged.Subscribe([self] {
        if (RealTimeRankingWidget* widget = self.Get())
            widget->UpdateScore();
    });
    UpdateScore();
}

void RealTimeRankingWidget::OnDestroy() {
    Ranking::RankingChanged.Unsubscribe(m_subscription);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::RealTimeRankingWidget, RealTimeRankingWidget);
