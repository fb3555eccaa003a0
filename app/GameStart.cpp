#include "app/GameStart.h"

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/LiveryManager.h"
#include "game/race/AutoPlayer.h"
#include "game/race/GameManager.h"

using namespace engine;

void StartGame(const Options& o) {
    if (o.level >= 0) {
        PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, o.level);
        PlayerPrefs::Save();
    }
    const auto& build = SceneManager::BuildList();
    if (build.empty())
        throw SceneLoadError("data/build.json: the build list names no scene");
    RunReport::Fields()["races"] = nlohmann::json::array();
    SceneManager::LoadSceneNow(build.front().name);
    if (o.autoplay)
        GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
}

void ReportProgress() {
    RunReport::Fields()["level"] = GameManager::GetCurrentLevel();
    RunReport::Fields()["livery"] = LiveryManager::GetCurrentLiveryIndex();
}
