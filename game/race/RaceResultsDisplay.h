#pragma once
// The results on the level-complete display: the race's ranking with every racer's time (a
// row per racer, those still racing below the finishers in their live order), what the race
// paid (the coins counting up from the balance before the race, the experience bar filling,
// the bonus of a level gained) and the player's best place and time on the level.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace TBGameplay {
class CoinWidget;
class ExperienceWidget;
class RankingCell;
}  // namespace TBGameplay

/// The level-complete results.
class RaceResultsDisplay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RaceResultsDisplay>& t);

    /// A race time as the results show it: minutes, seconds and hundredths ("0:42.26").
    static std::string TimeText(double seconds);
    /// The line of what a race paid: "+64 coins", and what for.
    static std::string PayoutDetail(int place, int placeCoins, int crates, int crateCoins,
                                    int pickups, int pickupCoins);

    void OnEnable();
    void Update();

    /// One row per racer: its object, its cell (position, name, tint) and its time.
    std::vector<engine::Ref<engine::GameObject>> m_rowObjects;
    std::vector<engine::Ref<TBGameplay::RankingCell>> m_rows;
    std::vector<engine::Ref<engine::Text>> m_rowTimes;
    engine::Ref<TBGameplay::CoinWidget> m_coins;
    engine::Ref<engine::Text> m_payoutText;
    engine::Ref<engine::Text> m_payoutDetail;
    engine::Ref<TBGameplay::ExperienceWidget> m_experience;
    engine::Ref<engine::Text> m_levelUpText;
    engine::Ref<engine::Text> m_bestText;
    /// Canvas units a row takes: the panel loses this much of its height per row not shown.
    float m_rowHeight = 0;

private:
    void ShowPayout();
    void ShowRanking();
    bool m_payoutPending = false;
    float m_fullHeight = -1;  // the panel's height with every row
};
