#pragma once
// What a race pays the player: coins by placing, a few more for each crate the racer's feet
// smashed and each pickup it took, experience for finishing and for each racer beaten, and a
// coin bonus (the experience table's reward) when the player's level goes up. The coins go to
// the bank, the experience to the experience manager; both are kept in save-data buckets and
// saved with the race. The race's best time on a level is a score category of the score
// manager ("Level3"), whose score is TIME_SCORE_LIMIT_MS less the time, so the higher the better.
//
// The payout reads what happened in the race and changes nothing in it: no random draw, no
// racer touched.
//
// Scene: {"type": "RaceRewards", "m_coinsByPlace": [50, 35, 25, 18, 12], "m_coinsPerCrate": 2,
//         "m_coinsPerPickup": 3, "m_xpForFinishing": 40, "m_xpPerRacerBeaten": 15}
// beside the Experience and ExperienceManager it gives experience through.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/services/MonoSingleton.h"

class Giraffe;

/// The race's payout.
class RaceRewards : public TBCore::MonoSingleton<RaceRewards> {
public:
    /// A time at or past this many milliseconds scores 1 (the best-time category's floor).
    static constexpr int32_t TIME_SCORE_LIMIT_MS = 3600000;

    /// One race's payout and what it moved.
    struct Payout {
        int levelIndex = -1;  ///< the level the race was on; -1 before any payout
        int place = 0;        ///< 1 = first
        int racers = 0;
        int crates = 0;
        int pickups = 0;
        int placeCoins = 0;
        int crateCoins = 0;
        int pickupCoins = 0;
        int levelUpCoins = 0;  ///< the bonus of the levels gained
        int xp = 0;
        double seconds = 0;  ///< the player's race time
        int64_t coinsBefore = 0, coinsAfter = 0;
        int xpLevelBefore = 0, xpLevelAfter = 0;  ///< 0-based player levels
        float progressBefore = 0, progressAfter = 0;
        double bestSeconds = 0;  ///< best time on the level, this race's included (0: none)
        bool newBestTime = false;
        /// Every coin the race paid.
        int Coins() const { return placeCoins + crateCoins + pickupCoins + levelUpCoins; }
    };

    static void Reflect(engine::TypeBuilder<RaceRewards>& t);
    /// Registers the buckets, restores the experience, starts counting the player's crates.
    void Init() override;
    void OnDestroy();

    /// The coins and experience a finish earns (before any level-up bonus): place counts from
    /// 1 among racers; a place past the table earns its last entry.
    Payout Reckon(int place, int racers, int crates, int pickups) const;
    /// Pays the player's finish: the bank, the experience (with the level-up bonus), the best
    /// time of the level, the run report; then saves. Once per racer.
    const Payout& PayPlayerFinish(Giraffe& player, int place, int racers, int levelIndex,
                                  double seconds);
    /// The last race's payout (levelIndex -1 before the first).
    const Payout& LastPayout() const { return m_last; }
    /// Crates the player's racer has smashed in its race so far.
    int CratesSmashed(const Giraffe& player) const;

    /// The best time on a level in seconds; 0 when it was never finished.
    static double BestSeconds(int levelIndex);
    /// The score category of a level's best time.
    static std::string TimeCategory(int levelIndex);
    /// The best-time score of a race time.
    static int32_t TimeScore(double seconds);

    std::vector<int> m_coinsByPlace{50, 35, 25, 18, 12};
    int m_coinsPerCrate = 2;
    int m_coinsPerPickup = 3;
    int m_xpForFinishing = 40;
    int m_xpPerRacerBeaten = 15;

private:
    void RestoreExperience();
    void StoreExperience();
    void Report() const;
    void GiveXP(Payout& payout);
    void RecordBestTime(Payout& payout);

    Payout m_last;
    uint64_t m_crateSubscription = 0;
    engine::Ref<Giraffe> m_counted;  // the racer whose crates m_crates counts
    int m_crates = 0;
    engine::Ref<Giraffe> m_paid;  // the racer whose finish was paid last
};
