/*
 * Wraps the scene manager's loading and unloading by name. Named requests are first checked
 * against the build and refused with false, while a reload takes the active scene's name without
 * that check.
 */
#include "game/common/SceneHelper.h"

#include "engine/scene/Scene.h"

using namespace engine;

namespace TBGameplay {

void SceneHelper::ReloadScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene()->Name(), LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, LoadSceneMode mode) {
    if (!IsSceneValid(m_name))
        return false;
    SceneManager::LoadScene(m_name, mode);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& m_name) {
    return SceneManager::IsInBuild(m_name);
}

bool SceneHelper::UnloadScene(const std::string& m_name) {
    if (!IsSceneValid(m_name) || !SceneManager::GetSceneByName(m_name))
        return false;
    // A true result means that unloading has begun, not that it has finished.
    return SceneManager::UnloadSceneAsync(m_name) != nullptr;
}

}  // namespace TBGameplay
