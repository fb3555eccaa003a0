#pragma once
// The sorted list of ranked participants (first = best). Changes only mark the list; after the
// frame the ranking sorts once and tells its listeners once, however many changes the frame
// had, and does nothing in frames without changes.
//
//   player->SetPoints(42);                         // any number of times this frame
//   Ranking::RankingChanged.Subscribe([] { ... }); // called once after the frame
//   for (const auto& p : Ranking::RankedPlayers()) if (RankedPlayer* r = p.Get()) ...
#include <cstdint>
#include <vector>

#include "game/core/CoreCallback.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

class RankedPlayer;

/// The ranking service.
class Ranking : public TBCore::MonoSingleton<Ranking> {
public:
    /// Raised after a frame in which the order may have changed (no parameters).
    static inline TBCore::Events::CoreCallback<> RankingChanged;

    /// The participants in ranking order; read it, do not change it. Entries are weak: a
    /// participant destroyed this frame reads as missing until it has left.
    static const std::vector<engine::Ref<RankedPlayer>>& RankedPlayers() { return s_ranking; }

    /// Adds a participant not yet in the list and marks the ranking changed.
    static void RegisterElement(RankedPlayer* rankedElement);
    /// Removes a participant if present (does not mark the ranking changed).
    static void DeregisterElement(RankedPlayer* rankedElement);
    /// Empties the list (does not mark the ranking changed).
    static void Clear() { s_ranking.clear(); }
    /// Marks the ranking changed, on the existing service only (it is not created here).
    static void ScoreChanged();
    /// Raises RankingChanged when it has handlers.
    static void SendRankingChangedEvent();
    /// Order of two participants: negative when x ranks above y. More points first; on equal
    /// points the local player first, then names in reverse alphabetical order (Z before A).
    static int Compare(const RankedPlayer& x, const RankedPlayer& y);
    /// How many times the list has been sorted since the program started (statistics, tests).
    static uint64_t SortCount() { return s_sortCount; }

    /// Singleton set-up: nothing to do.
    void Init() override {}
    /// After the frame: one sort and one notification when something changed.
    void LateUpdate();

    bool m_scoreChanged = false;

private:
    static inline std::vector<engine::Ref<RankedPlayer>> s_ranking;
    static inline uint64_t s_sortCount = 0;
};

}  // namespace TBGameplay
