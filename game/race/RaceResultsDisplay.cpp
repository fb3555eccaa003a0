/*
 * Fills the results screen after a race from two sources: the last payout held by RaceRewards, and
 * the finishing order and times held by GameController. Enabling shows the ranking at once and
 * marks the payout as pending; the next Update shows the payout once, while the ranking is rebuilt
 * on every Update. Unfinished racers are ordered by the kit's ranking, so their rows can change
 * until each one has a place.
 */
#include "game/race/RaceResultsDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/hud/CoinWidget.h"
#include "game/hud/ExperienceWidget.h"
#include "game/hud/RankingCell.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"
#include "game/race/GameController.h"
#include "game/race/RaceRewards.h"
#include "game/racer/Giraffe.h"

using namespace engine;

void RaceResultsDisplay::Reflect(TypeBuilder<RaceResultsDisplay>& t) {
    ENGINE_FIELD(t, m_rowObjects);
    ENGINE_FIELD(t, m_rows);
    ENGINE_FIELD(t, m_rowTimes);
    ENGINE_FIELD(t, m_coins);
    ENGINE_FIELD(t, m_payoutText);
    ENGINE_FIELD(t, m_payoutDetail);
    ENGINE_FIELD(t, m_experience);
    ENGINE_FIELD(t, m_levelUpText);
    ENGINE_FIELD(t, m_bestText);
    ENGINE_FIELD(t, m_rowHeight);
}

std::string RaceResultsDisplay::TimeText(double seconds) {
    // Rounds to whole hundredths before splitting, so a carry reaches the seconds and minutes:
    // 59.996 becomes 6000 hundredths and reads 1:00.00, never 0:60.00. Negative times read
    // 0:00.00.
    const long hundredths = std::lround(std::max(seconds, 0.0) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

std::string RaceResultsDisplay::PayoutDetail(int place, int placeCoins, int crates, int crateCoins,
                                             int pickups, int pickupCoins) {
    // The place part is there even when it paid nothing; crates and pickups appear only when some
    // were counted, as in "2nd place 50  +  1 crate 10".
    std::string detail = Utils::OrdinalNumber(place) + " place " + std::to_string(placeCoins);
    if (crates > 0)
        detail += "  +  " + std::to_string(crates) + (crates == 1 ? " crate " : " crates ") +
                  std::to_string(crateCoins);
    if (pickups > 0)
        detail += "  +  " + std::to_string(pickups) + (pickups == 1 ? " pickup " : " pickups ") +
                  std::to_string(pickupCoins);
    return detail;
}

void RaceResultsDisplay::OnEnable() {
    // The widgets below come to life with this display; the payout is shown once they have.
    m_payoutPending = true;
    ShowRanking();
}

void RaceResultsDisplay::Update() {
    if (m_payoutPending) {
        // Cleared before the call, so the payout is tried once per enabling, even if ShowPayout
        // finds no RaceRewards and returns early.
        m_payoutPending = false;
        ShowPayout();
    }
    ShowRanking();  // opponents finish while the display shows
}

void RaceResultsDisplay::ShowPayout() {
    RaceRewards* rewards = RaceRewards::Instance();
    if (!rewards)
        return;
    const RaceRewards::Payout& p = rewards->LastPayout();
    if (Text* text = m_payoutText.Get())
        text->SetText("+" + std::to_string(p.Coins()) + " coins");
    if (Text* text = m_payoutDetail.Get())
        text->SetText(
            PayoutDetail(p.place, p.placeCoins, p.crates, p.crateCoins, p.pickups, p.pickupCoins) +
            "   XP +" + std::to_string(p.xp));
    if (TBGameplay::CoinWidget* coins = m_coins.Get()) {
        // The old balance must go in before the new one, so that the widget gets both ends of the
        // change.
        coins->SetValue(p.coinsBefore, false);
        coins->SetValue(p.coinsAfter, true);
    }
    if (TBGameplay::ExperienceWidget* bar = m_experience.Get()) {
        bar->Init();  // the level texts as they stand now
        const bool levelledUp = p.xpLevelAfter > p.xpLevelBefore;
        // After a level-up the old progress belongs to the previous level, so the bar starts at 0:
        // going from 0.8 to 0.1 would otherwise look like a loss.
        bar->SetValue(levelledUp ? 0.0f : p.progressBefore, false);
        bar->SetValue(p.progressAfter, true);
    }
    // Without a level-up the text is set empty, which clears a message left from an earlier
    // showing.
    if (Text* text = m_levelUpText.Get())
        text->SetText(p.xpLevelAfter > p.xpLevelBefore
                          ? "LEVEL UP!  +" + std::to_string(p.levelUpCoins) + " coins"
                          : std::string());
    if (Text* text = m_bestText.Get()) {
        const int bestPlace = GameController::BestPlace(p.levelIndex);
        std::string best = "Best here: " + Utils::OrdinalNumber(std::max(bestPlace, 1));
        if (p.bestSeconds > 0)
            best += ",  " + TimeText(p.bestSeconds);
        if (p.newBestTime)
            best += "  NEW RECORD!";
        text->SetText(best);
    }
}

void RaceResultsDisplay::ShowRanking() {
    GameController* controller = GameController::Instance();
    if (!controller)
        return;
    const auto& racers = controller->AllGiraffes();
    // Finishers by place, then those still racing in the live ranking's order.
    std::vector<size_t> order;
    for (int place = 1; place <= int(racers.size()); ++place)
        for (size_t i = 0; i < racers.size(); ++i)
            if (controller->FinishPlace(i) == place)
                order.push_back(i);
    // The ranking knows racers by their game object, so each entry is matched back to its racer
    // index. The check for place 0 keeps finishers, already listed above, from appearing twice.
    for (const Ref<TBGameplay::RankedPlayer>& ranked : TBGameplay::Ranking::RankedPlayers()) {
        const TBGameplay::RankedPlayer* r = ranked.Get();
        for (size_t i = 0; r && i < racers.size(); ++i) {
            const Giraffe* g = racers[i].Get();
            if (g && g->GetGameObject() == r->GetGameObject() && controller->FinishPlace(i) == 0)
                order.push_back(i);
        }
    }
    if (auto* panel = GetGameObject()->GetComponent<RectTransform>()) {
        // A negative value means the height has not been taken yet. It is read once, before the
        // first resize; reading it again later would shrink an already shortened panel. With 5 row
        // objects and 3 racers listed, the panel loses 2 row heights.
        if (m_fullHeight < 0)
            m_fullHeight = panel->SizeDelta().y;
        const size_t shown = std::min(order.size(), m_rowObjects.size());
        panel->SetSizeDelta({panel->SizeDelta().x,
                             m_fullHeight - float(m_rowObjects.size() - shown) * m_rowHeight});
    }
    for (size_t row = 0; row < m_rowObjects.size(); ++row) {
        GameObject* go = m_rowObjects[row].Get();
        if (go)
            go->SetActive(row < order.size());
        if (row >= order.size())
            continue;
        const size_t i = order[row];
        const bool finished = controller->FinishPlace(i) > 0;
        // The cell and time lists run parallel to the row objects but may be shorter, hence the
        // separate bounds checks. Racer 0 is the player, whatever row it lands on.
        if (row < m_rows.size())
            if (TBGameplay::RankingCell* cell = m_rows[row].Get())
                cell->Init(controller->RacerName(i), 0, int(row), i == 0);
        if (row < m_rowTimes.size())
            if (Text* time = m_rowTimes[row].Get())
                time->SetText(finished ? TimeText(controller->FinishSeconds(i)) : "racing");
    }
}

ENGINE_REGISTER_COMPONENT(RaceResultsDisplay);
