#include "app/GameStart.h"

#include <iostream>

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

bool OpenPreferences(const Options& o, std::string& error) {
    std::string path = o.prefsFile;
    if (path.empty() && !o.headless && o.screenshot.empty())
        path = PreferencesStore::DefaultPath();
    if (path.empty()) {
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        return true;
    }
    auto store = PreferencesStore::OpenFile(path);
    if (!store) {
        error = "cannot open the preferences store " + path;
        return false;
    }
    PlayerPrefs::SetStore(std::move(store));
    return true;
}

void PrintPreferences() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : PlayerPrefs::Store().All())
        std::visit([&](const auto& v) { out[key] = v; }, value);
    std::cout << out.dump() << std::endl;
}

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
