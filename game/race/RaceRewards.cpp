/*
 * Pays the player for a finished race and keeps the result in m_last. Smashed crates are counted
 * through an event subscription as the race runs. PayPlayerFinish then reckons the coins and
 * experience, gives the experience first because a level gained adds coins, pays the bank, and
 * records the best time. The new state is stored and saved before the run report is updated. Init
 * has to run first, since it registers the save buckets and restores the experience.
 */
#include "game/race/RaceRewards.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/FieldCodec.h"
#include "game/events/RaceEvents.h"
#include "game/progression/Experience.h"
#include "game/progression/ExperienceManager.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/SimpleBank.h"
#include "game/race/BucketRewards.h"
#include "game/racer/Giraffe.h"
#include "game/services/Tobrin.h"

using namespace engine;
using TBGameplay::ExperienceManager;

// The scene data uses these field names as its keys.
void RaceRewards::Reflect(TypeBuilder<RaceRewards>& t) {
    ENGINE_FIELD(t, m_coinsByPlace);
    ENGINE_FIELD(t, m_coinsPerCrate);
    ENGINE_FIELD(t, m_coinsPerPickup);
    ENGINE_FIELD(t, m_xpForFinishing);
    ENGINE_FIELD(t, m_xpPerRacerBeaten);
}

void RaceRewards::Init() {
    BucketRewards::EnsureRegistered();
    RestoreExperience();
    Ref<RaceRewards> self(this);
    // The handler holds a Ref and looks it up on each event, so one that arrives with this
    // component gone does nothing.
    m_crateSubscription = RaceEvents::s_breakableSmashed.Subscribe([self](Giraffe& racer) {
        RaceRewards* rewards = self.Get();
        if (!rewards || !racer.IsPlayer())
            return;
        // A new racer (a new race) starts a new count.
        if (rewards->m_counted.Get() != &racer) {
            rewards->m_counted = Ref<Giraffe>(&racer);
            rewards->m_crates = 0;
        }
        ++rewards->m_crates;
    });
    Report();
}

void RaceRewards::OnDestroy() {
    RaceEvents::s_breakableSmashed.Unsubscribe(m_crateSubscription);
}

int RaceRewards::CratesSmashed(const Giraffe& player) const {
    // A player who has smashed nothing yet is not m_counted, so the count left from an earlier
    // racer is not taken for theirs.
    return m_counted.Get() == &player ? m_crates : 0;
}

// With the default values, second of 5 with 3 crates and 4 pickups earns 35 + 6 + 12 = 53 coins
// and 40 + 15 * 3 = 85 XP. A place below 1 earns no place coins and no XP, but its crates and
// pickups still count.
RaceRewards::Payout RaceRewards::Reckon(int place, int racers, int crates, int pickups) const {
    Payout p;
    p.place = place;
    p.racers = racers;
    p.crates = std::max(crates, 0);
    p.pickups = std::max(pickups, 0);
    if (place >= 1 && !m_coinsByPlace.empty())
        p.placeCoins = m_coinsByPlace[size_t(std::min(place, int(m_coinsByPlace.size())) - 1)];
    p.crateCoins = p.crates * m_coinsPerCrate;
    p.pickupCoins = p.pickups * m_coinsPerPickup;
    p.xp = place >= 1 ? m_xpForFinishing + m_xpPerRacerBeaten * std::max(racers - place, 0) : 0;
    return p;
}

const RaceRewards::Payout& RaceRewards::PayPlayerFinish(Giraffe& player, int place, int racers,
                                                        int levelIndex, double seconds) {
    if (m_paid.Get() == &player)
        return m_last;  // a finish is paid once
    // Marked before anything is paid, so a second call for this racer gets m_last back.
    m_paid = Ref<Giraffe>(&player);
    Payout p = Reckon(place, racers, CratesSmashed(player), player.PickupsTaken());
    p.levelIndex = levelIndex;
    p.seconds = seconds;
    TBGameplay::SimpleBank* bank = TBGameplay::SimpleBank::Instance();
    p.coinsBefore = bank ? bank->Money() : 0;
    // Must come before AddMoney: it fills levelUpCoins, which Coins() adds to the sum.
    GiveXP(p);
    if (bank)
        bank->AddMoney(p.Coins());
    p.coinsAfter = bank ? bank->Money() : 0;
    RecordBestTime(p);
    m_last = p;
    // Writes the new level and XP to their buckets, so it has to precede the save. Report reads
    // m_last, which is why that is set above.
    StoreExperience();
    // The race's earnings are kept at once, as its progress is.
    Tobrin::Save();
    Report();
    Log::Info(
        "race paid " + std::to_string(p.Coins()) + " coins and " + std::to_string(p.xp) + " XP",
        Name());
    return m_last;
}

void RaceRewards::GiveXP(Payout& p) {
    ExperienceManager* manager = ExperienceManager::Instance();
    if (!manager || !manager->m_xp) {
        Log::Warning("no experience manager: the race gives no experience", Name());
        return;
    }
    p.xpLevelBefore = manager->Level();
    p.progressBefore = manager->CurrentXPNormalized();
    int bonus = 0;
    // The handler writes to the local bonus by reference, so it must be unsubscribed before this
    // method returns; the breaks below leave only the loop.
    uint64_t levelUps = ExperienceManager::LevelUp.Subscribe(
        [&bonus](int32_t, int32_t reward) { bonus += reward; });
    manager->GiveXP(p.xp);
    // One level a call: XP enough for several goes on gaining them, as far as the table goes.
    for (int i = 0; i < manager->MaxLevel(); ++i) {
        // Giving 0 XP lets the manager turn leftover XP into the next level. The loop ends at the
        // last level, MaxLevel() - 1, or when a call gains none.
        const int level = manager->Level();
        if (level >= manager->MaxLevel() - 1)
            break;
        manager->GiveXP(0);
        if (manager->Level() == level)
            break;
    }
    ExperienceManager::LevelUp.Unsubscribe(levelUps);
    p.levelUpCoins = std::max(bonus, 0);
    p.xpLevelAfter = manager->Level();
    p.progressAfter = manager->CurrentXPNormalized();
}

void RaceRewards::RecordBestTime(Payout& p) {
    TBGameplay::ScoreManager* scores = TBGameplay::ScoreManager::Instance();
    if (!scores || p.levelIndex < 0)
        return;
    // The score manager works on one current category, so the caller's is put back once the time
    // is recorded.
    const std::string previousCategory = scores->Placement();
    scores->ChangePlacement(TimeCategory(p.levelIndex));
    const int32_t score = TimeScore(p.seconds);
    // Compared before SetScore and UpdateScores can change the best. An equal time is not a new
    // best.
    p.newBestTime = score > scores->BestScore();
    scores->SetScore(score);
    scores->UpdateScores();
    scores->ChangePlacement(previousCategory);
    p.bestSeconds = BestSeconds(p.levelIndex);
}

std::string RaceRewards::TimeCategory(int levelIndex) {
    return "Level" + std::to_string(levelIndex);
}

// 42.26 s is 42260 ms and scores 3600000 - 42260 = 3557740. The limit is tested while the value is
// still a double, so a huge time never reaches the int conversion.
int32_t RaceRewards::TimeScore(double seconds) {
    const double ms = std::round(std::max(seconds, 0.0) * 1000.0);
    return ms >= double(TIME_SCORE_LIMIT_MS) ? 1 : TIME_SCORE_LIMIT_MS - int32_t(ms);
}

double RaceRewards::BestSeconds(int levelIndex) {
    TBGameplay::ScoreManager* scores = TBGameplay::ScoreManager::Instance();
    const int32_t best = scores ? scores->GetBestScore(TimeCategory(levelIndex)) : 0;
    // A score outside 1 to the limit is no recorded time and reads as 0, meaning none.
    if (best <= 0 || best > TIME_SCORE_LIMIT_MS)
        return 0;
    return double(TIME_SCORE_LIMIT_MS - best) / 1000.0;
}

void RaceRewards::RestoreExperience() {
    ExperienceManager* manager = ExperienceManager::Instance();
    TBGameplay::Experience* experience = manager ? manager->m_xp.Get() : nullptr;
    if (!experience)
        return;
    experience->Init(Tobrin::GetInt(BucketRewards::EXPERIENCE_LEVEL, 0),
                     Tobrin::GetInt(BucketRewards::EXPERIENCE_XP, 0));
}

void RaceRewards::StoreExperience() {
    ExperienceManager* manager = ExperienceManager::Instance();
    if (!manager || !manager->m_xp)
        return;
    Tobrin::SetInt(BucketRewards::EXPERIENCE_LEVEL, manager->Level());
    Tobrin::SetInt(BucketRewards::EXPERIENCE_XP, manager->CurrentXP());
}

void RaceRewards::Report() const {
    nlohmann::json& fields = RunReport::Fields();
    TBGameplay::SimpleBank* bank = TBGameplay::SimpleBank::Instance();
    ExperienceManager* manager = ExperienceManager::Instance();
    fields["coins"] = bank ? bank->Money() : 0;
    fields["xp"] = manager ? manager->CurrentXP() : 0;
    // Shown from 1, as the experience bar shows it.
    fields["player_level"] = manager ? manager->Level() + 1 : 1;
    // Before the first payout only the balance, XP and level are reported.
    if (m_last.levelIndex < 0)
        return;
    nlohmann::json& races = fields["races"];
    // The earnings go into the last race entry only if it is for the paid level. An entry without
    // a level reads as -1, which cannot match here.
    if (races.is_array() && !races.empty() &&
        races.back().value("level", -1) == m_last.levelIndex) {
        nlohmann::json& race = races.back();
        race["coins_earned"] = m_last.Coins();
        race["xp_earned"] = m_last.xp;
    }
}

ENGINE_REGISTER_COMPONENT(RaceRewards);
