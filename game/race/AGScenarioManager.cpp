#include "game/race/AGScenarioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/hud/PlayerNotice.h"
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

std::string AGScenarioManager::CheckGround(const Scene& scene) {
    // The racers stand on the ground layer's colliders: one of no size (or a size that is not a
    // number) is no ground, and a course missing a piece of it cannot be finished.
    const int ground = Layers::NameToLayer("Ground");
    for (GameObject* root : scene.RootObjects()) {
        for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
            GameObject* go = c->GetGameObject();
            if (go->Layer() != ground || c->IsTrigger())
                continue;
            const Vector3 scale = go->GetTransform()->LossyScale();
            bool degenerate = false;
            for (int i = 0; i < 3; ++i)
                degenerate = degenerate || !std::isfinite(scale[i]) || std::fabs(scale[i]) < 1e-6f;
            if (degenerate) {
                std::string path = go->Name();
                for (Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
                    path = t->GetGameObject()->Name() + "/" + path;
                return scene.Path() + ": object '" + path +
                       "': its ground collider has no size (scale [" + std::to_string(scale.x) +
                       ", " + std::to_string(scale.y) + ", " + std::to_string(scale.z) +
                       "]): the racers would fall through it";
            }
        }
    }
    return {};
}

void AGScenarioManager::Update() {
    if (m_brokenScenario.empty())
        return;
    const std::string name = std::move(m_brokenScenario);
    const std::string error = std::move(m_brokenError);
    m_brokenScenario.clear();
    m_brokenError.clear();
    if (name != m_loadedScenarioName)
        return;
    SceneManager::UnloadSceneAsync(name);
    SkipBrokenScenario(name, error);
}

void AGScenarioManager::Init() {
    Ref<AGScenarioManager> self(this);
    // A scenario that loads but cannot be raced is broken content too: it is taken away and
    // skipped at the next frame, as one that fails to load is at once.
    SceneManager::AddSceneLoadedListener([self](Scene& scene, LoadSceneMode) {
        AGScenarioManager* manager = self.Get();
        if (!manager || scene.Name() != manager->m_loadedScenarioName)
            return;
        if (std::string error = CheckGround(scene); !error.empty()) {
            SceneManager::LogLoadErrorOnce(scene.Name(), error);
            manager->m_brokenScenario = scene.Name();
            manager->m_brokenError = error;
        }
    });
    SceneManager::AddSceneLoadFailedListener(
        [self](const std::string& name, const std::string& error) {
            if (AGScenarioManager* manager = self.Get();
                manager && name == manager->m_loadedScenarioName)
                manager->SkipBrokenScenario(name, error);
        });
}

void AGScenarioManager::LoadIndexedScenario(int index) {
    std::string name = ScenarioForLevel(index);
    if (name.empty()) {
        Log::Error("m_scenarios is empty: no level can be loaded", "AGScenarioManager");
        return;
    }
    LoadScenario(name);
    m_loadedIndex = index;
    m_skipped = 0;
}

std::string AGScenarioManager::BrokenFile(const std::string& error) {
    // A load error begins with the file at fault ("templates/x.json: field ..."); the last such
    // prefix names the innermost file when templates include each other.
    std::string file;
    size_t from = 0;
    while (true) {
        const size_t colon = error.find(": ", from);
        if (colon == std::string::npos)
            break;
        const std::string part = error.substr(from, colon - from);
        if (part.ends_with(".json") && part.find(' ') == std::string::npos)
            file = part;
        from = colon + 2;
    }
    return file;
}

void AGScenarioManager::SkipBrokenScenario(const std::string& name, const std::string& error) {
    m_loadedScenarioName.clear();
    if (m_loadedIndex < 0)
        return;  // a scenario asked for by name: the load error said it all
    const std::string broken = BrokenFile(error);
    if (++m_skipped >= int(m_scenarios.size())) {
        // Content every level shares is broken: there is no race to play.
        throw SceneLoadError("no level can be loaded (" + (broken.empty() ? name : broken) +
                             " is broken): " + error);
    }
    // The stored level stays where it is: the next level is played in its place, and only
    // finishing it stores progress.
    const int level = std::min(m_loadedIndex, GameManager::MAX_LEVEL);
    const int played = std::min(m_loadedIndex + 1, GameManager::MAX_LEVEL);
    Log::Warning("level " + std::to_string(level) + " (\"" + name +
                     "\") cannot be loaded; skipping to level " + std::to_string(played),
                 "AGScenarioManager");
    PlayerNotice::Say("Level " + std::to_string(level + 1) + " could not be loaded (" +
                      (broken.empty() ? name : broken) + " is broken). Playing level " +
                      std::to_string(played + 1) + " instead.");
    GameManager::PlayLevelInstead(played);
    // Scenarios are tried in turn even at the last level index, where the level stays: the
    // index counts on past it.
    const std::string next = ScenarioForLevel(m_loadedIndex + 1);
    m_loadedIndex += 1;
    m_loadedScenarioName = next;
    if (!SceneManager::IsInBuild(next)) {
        SkipBrokenScenario(next, next + ": not in the build list (data/build.json)");
        return;
    }
    Result<Scene*> loaded = SceneManager::TryLoadSceneNow(next, LoadSceneMode::Additive);
    if (!loaded) {
        SceneManager::LogLoadErrorOnce(next, loaded.Error());
        SkipBrokenScenario(next, loaded.Error());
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
