/*
 * Turns a level index into a scenario name, asks SceneManager to load it and moves on to another
 * level when the load fails. Init must have run for that: its listener compares the failed scene
 * with m_loadedScenarioName and hands a match to SkipBrokenScenario. m_loadedIndex tells that
 * method which level failed, and m_skipped ends the search after a full round of failures.
 */
#include "game/race/AGScenarioManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "game/race/GameManager.h"

using namespace engine;

void AGScenarioManager::Reflect(TypeBuilder<AGScenarioManager>& t) {
    ENGINE_FIELD(t, m_scenarios);
}

std::string AGScenarioManager::ScenarioForLevel(int index) const {
    if (m_scenarios.empty())
        return {};
    int n = int(m_scenarios.size());
    // The double remainder keeps negative indices in range: with 3 scenarios, 7 gives 1, and -1
    // gives (-1 + 3) % 3 = 2.
    return m_scenarios[size_t(((index % n) + n) % n)];
}

void AGScenarioManager::Init() {
    Ref<AGScenarioManager> self(this);
    SceneManager::AddSceneLoadFailedListener([self](const std::string& name, const std::string&) {
        if (AGScenarioManager* manager = self.Get();
            manager && name == manager->m_loadedScenarioName)
            manager->SkipBrokenScenario(name);
    });
}

void AGScenarioManager::LoadIndexedScenario(int index) {
    std::string name = ScenarioForLevel(index);
    if (name.empty()) {
        Log::Error("m_scenarios is empty: no level can be loaded", "AGScenarioManager");
        return;
    }
    LoadScenario(name);
    // Set after the call because LoadScenario resets m_loadedIndex to -1, which would turn off
    // skipping.
    m_loadedIndex = index;
}

void AGScenarioManager::SkipBrokenScenario(const std::string& name) {
    m_loadedScenarioName.clear();
    if (m_loadedIndex < 0)
        return;  // a scenario asked for by name: the load error said it all
    // Failures in a row are counted so that the recursion below ends: with 3 scenarios, the third
    // failure gives up.
    if (++m_skipped >= int(m_scenarios.size())) {
        Log::Error("no level scenario can be loaded; the race has no course", "AGScenarioManager");
        m_skipped = 0;
        return;
    }
    const int next = std::min(m_loadedIndex + 1, GameManager::MAX_LEVEL);
    Log::Warning("level " + std::to_string(m_loadedIndex) + " (\"" + name +
                     "\") cannot be loaded; skipping to level " + std::to_string(next),
                 "AGScenarioManager");
    // Moves the game's level along with the scenario, unless the level has already changed.
    if (GameManager::GetCurrentLevel() == m_loadedIndex)
        GameManager::IncCurrentLevel();
    m_loadedIndex = next;
    m_loadedScenarioName = ScenarioForLevel(next);
    if (!SceneManager::IsInBuild(m_loadedScenarioName)) {
        SkipBrokenScenario(m_loadedScenarioName);
        return;
    }
    Result<Scene*> loaded =
        SceneManager::TryLoadSceneNow(m_loadedScenarioName, LoadSceneMode::Additive);
    if (!loaded) {
        SceneManager::LogLoadErrorOnce(m_loadedScenarioName, loaded.Error());
        SkipBrokenScenario(m_loadedScenarioName);
        return;
    }
    m_skipped = 0;
}

void AGScenarioManager::LoadScenario(const std::string& name) {
    UnloadScenario();
    if (!SceneManager::IsInBuild(name)) {
        // Loading it would stop the game with a broken-data error at the next frame.
        Log::Error("scenario \"" + name + "\" is not in the build list (data/build.json)",
                   "AGScenarioManager");
        return;
    }
    // Stored before the load is requested, so that the failure listener can recognise the name.
    m_loadedScenarioName = name;
    m_loadedIndex = -1;
    SceneManager::LoadScene(name, LoadSceneMode::Additive);
}

void AGScenarioManager::UnloadScenario() {
    if (m_loadedScenarioName.empty())
        return;
    SceneManager::UnloadSceneAsync(m_loadedScenarioName);
    m_loadedScenarioName.clear();
}

ENGINE_REGISTER_COMPONENT(AGScenarioManager);
