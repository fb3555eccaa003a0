#pragma once
// A fresh engine (which starts the services hub and platform bridges over), a fresh in-memory
// preferences store and desktop platform layers for every test of the framework's services.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "game/core/Permission.h"
#include "game/services/Umbrella.h"
#include "game/services/platform/AnalyticsSdk.h"
#include "game/services/platform/AndroidBridge.h"
#include "game/services/platform/AndroidBridgeDesktop.h"
#include "game/services/platform/SocialNetworkSdk.h"

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::SetStore(engine::PreferencesStore::CreateInMemory());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    /// Loads an empty scene alone, as a level change does (objects not kept are destroyed); the
    /// assets folder and build list go back to a fresh program's afterwards.
    void LoadEmptySceneAlone() {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("stilt-services-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "empty.json") << "{\"objects\": []}";
        engine::Assets::SetRoot(dir.string());
        engine::SceneManager::SetBuildList({{"Empty", "empty.json"}});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        engine::Assets::ResetRoot();
        engine::SceneManager::ResetBuildList();
        fs::remove_all(dir);
    }
    /// The desktop Android bridge in use.
    static TBCore::AndroidBridgeDesktop& Bridge() {
        return dynamic_cast<TBCore::AndroidBridgeDesktop&>(TBCore::AndroidBridge::Current());
    }
};
