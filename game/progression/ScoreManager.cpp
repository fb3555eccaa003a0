/*
 * Keeps one running score and its two records for the category in m_scorePlacement. A category
 * switch goes through InternalInit, which zeroes the score and reads both records again: the
 * session one from an in-memory map, the lasting one from PlayerPrefs. Score changes reach
 * listeners through GameplayEvents, but records move only when UpdateScores runs, so it has to
 * come before ChangePlacement if the current score is to count.
 */
#include "game/progression/ScoreManager.h"

#include "engine/scene/FieldCodec.h"
#include "engine/storage/PreferencesStore.h"
#include "game/progression/GameplayEvents.h"

namespace TBGameplay {

void ScoreManager::Reflect(engine::TypeBuilder<ScoreManager>& t) {
    ENGINE_FIELD(t, m_scorePlacement);
    t.Method("ChangePlacement", &ScoreManager::ChangePlacement);
    t.Method("AddScore", &ScoreManager::AddScore);
    t.Method("SetScore", &ScoreManager::SetScore);
    t.Method("UpdateScores", &ScoreManager::UpdateScores);
}

void ScoreManager::InternalInit() {
    m_score = 0;
    // A category with no committed score in this run has no map entry, so its session record
    // starts at 0.
    auto it = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = it != m_sessionScoreSave.end() ? it->second : 0;
    m_bestScore = engine::PlayerPrefs::GetInt(BEST_SCORE + m_scorePlacement, 0);
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement)
        return;
    m_scorePlacement = newPlacement;
    InternalInit();
    SendPlacementChangedChangedEvent();
}

void ScoreManager::AddScore(int32_t addScore) {
    m_score += addScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(int32_t newScore) {
    if (newScore == m_score)
        return;
    m_score = newScore;
    SendScoreChangedEvent(newScore);
}

void ScoreManager::UpdateScores() {
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        engine::PlayerPrefs::SetInt(BEST_SCORE + m_scorePlacement, m_bestScore);
    }
    // Tested apart from the lasting record, since a score can beat one alone: with records of 50
    // and 20, a score of 30 changes just the session record.
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int32_t ScoreManager::GetBestScore(const std::string& placement) const {
    // The current category is answered from memory, without reading the store.
    if (placement == m_scorePlacement)
        return m_bestScore;
    return engine::PlayerPrefs::GetInt(BEST_SCORE + placement, 0);
}

void ScoreManager::SendScoreChangedEvent(int32_t newValue) {
    GameplayEvents::Send(ScoreChanged, newValue);
}

void ScoreManager::SendPlacementChangedChangedEvent() {
    GameplayEvents::Send(PlacementChanged);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ScoreManager, ScoreManager);
