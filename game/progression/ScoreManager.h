#pragma once
// The score of the current play, the best score ever (kept in the preferences store under
// "bestScore" followed by the category name) and the best of this run of the program, for each
// named score category ("Detaulf" by default, spelled so in stored keys).
//
//   ScoreManager::ScoreChanged.Subscribe([](int32_t score) { ... });
//   ScoreManager::Instance()->AddScore(10);
//   ScoreManager::Instance()->UpdateScores();   // at game over: commit the records, score to 0
#include <cstdint>
#include <map>
#include <string>

#include "game/core/CoreCallback.h"
#include "game/services/MonoSingleton.h"

namespace TBGameplay {

/// Scores and their records.
class ScoreManager : public TBCore::MonoSingleton<ScoreManager> {
public:
    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* BEST_SCORE = "bestScore";

    /// The new score after every AddScore and every SetScore that changes it.
    static inline TBCore::Events::CoreCallback<int32_t> ScoreChanged;
    /// The category changed.
    static inline TBCore::Events::CoreCallback<> PlacementChanged;

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<ScoreManager>& t);

    /// Singleton set-up.
    void Init() override { InternalInit(); }
    /// Switches category (a different name only): score to 0, that category's records read.
    void ChangePlacement(const std::string& newPlacement);
    /// Adds to the score and announces it (also for 0).
    void AddScore(int32_t addScore);
    /// Sets the score, announcing only a change.
    void SetScore(int32_t newScore);
    /// Commits the score to the records (strictly greater only) and resets it to 0.
    void UpdateScores();
    /// Best score of the current category.
    int32_t GetBestScore() const { return m_bestScore; }
    /// Best score of a category: the current one's record, or what the store holds for another.
    int32_t GetBestScore(const std::string& placement) const;

    int32_t Score() const { return m_score; }
    int32_t BestScore() const { return m_bestScore; }
    int32_t BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

    static void SendScoreChangedEvent(int32_t newValue);
    static void SendPlacementChangedChangedEvent();

    int32_t m_score = 0;
    int32_t m_bestScore = 0;
    int32_t m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int32_t> m_sessionScoreSave;

private:
    void InternalInit();
};

}  // namespace TBGameplay
