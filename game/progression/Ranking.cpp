#include "game/progression/Ranking.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ResetHooks.h"
#include "game/progression/GameplayEvents.h"
#include "game/progression/RankedPlayer.h"

namespace TBGameplay {
namespace {

/// Letters compared without case first, so "anna" and "Anna" sit together as a reader expects;
/// the byte order breaks the remaining ties so the comparison stays a strict order.
int CompareNames(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

void Ranking::RegisterElement(RankedPlayer* rankedElement) {
    for (const auto& entry : s_ranking)
        if (entry.Get() == rankedElement)
            return;
    s_ranking.emplace_back(rankedElement);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* rankedElement) {
    std::erase_if(s_ranking, [&](const engine::Ref<RankedPlayer>& entry) {
        return entry.Get() == rankedElement || !entry;
    });
}

void Ranking::ScoreChanged() {
    if (Ranking* ranking = s_instance.Get())
        ranking->m_scoreChanged = true;
}

void Ranking::SendRankingChangedEvent() {
    GameplayEvents::Send(RankingChanged);
}

int Ranking::Compare(const RankedPlayer& x, const RankedPlayer& y) {
    if (x.m_points != y.m_points)
        return y.m_points < x.m_points ? -1 : 1;
    if (&x == &y)
        return 0;
    // Two local players on equal points fall through to their names: "x first" both ways
    // round would not be an order, and sorting with it can run past the list.
    if (x.m_isLocalPlayer != y.m_isLocalPlayer)
        return x.m_isLocalPlayer ? -1 : 1;
    return CompareNames(y.m_name, x.m_name);
}

void Ranking::LateUpdate() {
    if (!m_scoreChanged)
        return;
    std::erase_if(s_ranking, [](const engine::Ref<RankedPlayer>& entry) { return !entry; });
    std::sort(s_ranking.begin(), s_ranking.end(),
              [](const engine::Ref<RankedPlayer>& a, const engine::Ref<RankedPlayer>& b) {
                  return Compare(*a.Get(), *b.Get()) < 0;
              });
    ++s_sortCount;
    // Cleared before the listeners run, so points they change are sorted after the next frame.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Ranking, Ranking);

// The participants of a run gone by leave the list with it (Engine::Reset).
ENGINE_REGISTER_RESET(RankingParticipants, &TBGameplay::Ranking::Clear);
