#pragma once
// Keeps at most one level scenario loaded beside the always-open race scene. A scenario is a
// scene holding a level's course, respawn markers and finish bubbles; level indices cycle
// through the list, so a game with more levels than scenarios plays them again in order.
#include <string>
#include <vector>

#include "game/services/MonoSingleton.h"

namespace engine {
class Scene;
}

/// Loads the scenario of a level.
class AGScenarioManager : public TBCore::MonoSingleton<AGScenarioManager> {
public:
    static void Reflect(engine::TypeBuilder<AGScenarioManager>& t);
    /// Listens for scenarios that fail to load, to skip them.
    void Init() override;

    /// Loads the scenario of level index (cycling through the list).
    void LoadIndexedScenario(int index);
    /// Replaces the loaded scenario with the named one (loaded next frame, added to the scenes).
    void LoadScenario(const std::string& name);
    /// Unloads the loaded scenario, if any.
    void UnloadScenario();
    /// The scenario this manager loaded last ("" when none).
    const std::string& LoadedScenarioName() const { return m_loadedScenarioName; }
    /// The scenario name of a level index ("" when the list is empty).
    std::string ScenarioForLevel(int index) const;

    /// Why a loaded scenario cannot be raced ("" when it can): a ground collider of no size.
    static std::string CheckGround(const engine::Scene& scene);
    /// Takes away and skips a scenario found broken after it loaded.
    void Update();

    /// Scenario scene names in level order.
    std::vector<std::string> m_scenarios;
    /// The scenario loaded by this manager; empty when none.
    std::string m_loadedScenarioName;

private:
    /// A broken level is skipped (with a warning) to the next one, loaded at once so the start
    /// screen finds its course; after every scenario failed, the game goes on without one.
    /// Plays the next level in place of a broken one, said to the player; ends the game
    /// (SceneLoadError) when no scenario loads at all.
    void SkipBrokenScenario(const std::string& name, const std::string& error);
    /// The data file a load error blames ("" when it names none).
    static std::string BrokenFile(const std::string& error);
    int m_loadedIndex = -1;  ///< level index of the loaded scenario (−1: loaded by name); counts
                             ///< on past the last level while broken ones are skipped
    std::string m_brokenScenario;  ///< loaded but found broken: skipped at the next Update
    std::string m_brokenError;
    int m_skipped = 0;  ///< broken scenarios skipped in a row
};
