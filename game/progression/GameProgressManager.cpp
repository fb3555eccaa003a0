/*
 * Caches the stored level in m_currentLevel: Init fills it, and LevelCompleted goes through
 * SetLevel, which updates the copy and the store together.
 */
#include "game/progression/GameProgressManager.h"

#include "game/services/Tobrin.h"

namespace TBGameplay {

void GameProgressManager::Init() {
    m_currentLevel = Tobrin::GetInt(PROGRESS_MANAGER_LEVEL, 0);
}

int GameProgressManager::Level() {
    GameProgressManager* gm = Instance();
    // Reads as 0 when Instance gives no manager.
    return gm ? gm->m_currentLevel : 0;
}

void GameProgressManager::LevelCompleted() {
    SetLevel(m_currentLevel + 1);
}

void GameProgressManager::SetLevel(int level) {
    m_currentLevel = level;
    Tobrin::SetInt(PROGRESS_MANAGER_LEVEL, m_currentLevel);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::GameProgressManager, GameProgressManager);
