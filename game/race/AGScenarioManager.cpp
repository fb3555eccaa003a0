#include "game/race/AGScenarioManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

void AGScenarioManager::Reflect(TypeBuilder<AGScenarioManager>& t) {
    t.Field("m_scenarios", &AGScenarioManager::m_scenarios);
}

std::string AGScenarioManager::ScenarioForLevel(int index) const {
    if (m_scenarios.empty())
        return {};
    int n = int(m_scenarios.size());
    return m_scenarios[size_t(((index % n) + n) % n)];
}

void AGScenarioManager::LoadIndexedScenario(int index) {
    std::string name = ScenarioForLevel(index);
    if (name.empty()) {
        Log::Error("m_scenarios is empty: no level can be loaded", "AGScenarioManager");
        return;
    }
    LoadScenario(name);
}

void AGScenarioManager::LoadScenario(const std::string& name) {
    UnloadScenario();
    if (!SceneManager::IsInBuild(name)) {
        // Loading it would stop the game with a broken-data error at the next frame.
        Log::Error("scenario \"" + name + "\" is not in the build list (data/build.json)",
                   "AGScenarioManager");
        return;
    }
    m_loadedScenarioName = name;
    SceneManager::LoadScene(name, LoadSceneMode::Additive);
}

void AGScenarioManager::UnloadScenario() {
    if (m_loadedScenarioName.empty())
        return;
    SceneManager::UnloadSceneAsync(m_loadedScenarioName);
    m_loadedScenarioName.clear();
}

ENGINE_REGISTER_COMPONENT(AGScenarioManager);
