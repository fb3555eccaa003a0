#include "app/GameStart.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/RunReport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "game/hud/PlayerNotice.h"
#include "game/progression/LiveryManager.h"
#include "game/race/AutoPlayer.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/haptics/HapticsAccess.h"

using namespace engine;

void StartGame(const Options& o) {
    // A store that cannot be written (a full disk, a read-only file) is said to the player once,
    // in the game; the store keeps every change and tries again at each save.
    PreferencesStore::SetSaveFailedListener([told = false](const std::string& why) mutable {
        if (told || Engine::Get().QuitRequested())
            return;
        told = true;
        PlayerNotice::Say("Your progress cannot be saved" + (why.empty() ? "" : " (" + why + ")") +
                          ". The game will keep trying.");
    });
    if (o.level >= 0) {
        PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, o.level);
        PlayerPrefs::Save();
    }
    const auto& build = SceneManager::BuildList();
    if (build.empty())
        throw SceneLoadError("data/build.json: the build list names no scene");
    RunReport::Fields()["races"] = nlohmann::json::array();
    SceneManager::LoadSceneNow(build.front().name);
    // The racer template is what every race is made of: a broken one ends the program now, with
    // its message, rather than leaving every race without racers.
    if (GameController* controller = GameController::Instance();
        controller && controller->GiraffeTemplate())
        if (std::string error = CheckTemplate(*controller->GiraffeTemplate()); !error.empty())
            throw SceneLoadError(error);
    // The bootstrap has brought the services up during the load: the switches can be set now.
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    if (o.music && hub.Audio())
        hub.Audio()->SetMusicEnabled(*o.music);
    if (o.sound && hub.Audio())
        hub.Audio()->SetSFXEnabled(*o.sound);
    if (o.haptics && hub.Haptics())
        hub.Haptics()->SetEnabled(*o.haptics);
    if (o.music || o.sound || o.haptics)
        Tobrin::Save();
    if (o.autoplay)
        GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
}

void ReportProgress() {
    RunReport::Fields()["level"] = GameManager::GetStoredLevel();
    RunReport::Fields()["livery"] = LiveryManager::GetCurrentLiveryIndex();
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    if (hub.Audio() && hub.Haptics()) {
        RunReport::Fields()["switches"] = {{"music", hub.Audio()->MusicEnabled()},
                                           {"sound", hub.Audio()->SFXEnabled()},
                                           {"haptics", hub.Haptics()->GetEnabled()}};
    }
}
