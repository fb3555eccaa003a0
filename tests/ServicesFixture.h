#pragma once
// A fresh engine, an in-memory preferences store, an empty services hub and desktop platform
// layers for every test of the framework's services.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Assets.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Permission.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidBridge.h"
#include "game/services/AndroidBridgeDesktop.h"
#include "game/services/SocialNetworkSdk.h"
#include "game/services/Umbrella.h"

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetServices();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetServices();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    static void ResetServices() {
        TBCore::Umbrella::Instance().Clear();
        engine::PlayerPrefs::SetStore(engine::PreferencesStore::CreateInMemory());
        TBCore::AndroidBridge::SetCurrent(nullptr);
        TBCore::Permission::SetCurrent(nullptr);
        TBGameplay::SocialNetworkSdk::SetCurrent(nullptr);
        TBGameplay::AnalyticsSdk::SetCurrent(nullptr);
    }
    /// Loads an empty scene alone, as a level change does (objects not kept are destroyed).
    void LoadEmptySceneAlone() {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("stilt-services-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "empty.json") << "{\"objects\": []}";
        std::string oldRoot = engine::Assets::Root();
        engine::Assets::SetRoot(dir.string());
        std::vector<engine::BuildEntry> oldBuild = engine::SceneManager::BuildList();
        engine::SceneManager::SetBuildList({{"Empty", "empty.json"}});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        engine::SceneManager::SetBuildList(oldBuild);
        engine::Assets::SetRoot(oldRoot);
        fs::remove_all(dir);
    }
    /// The desktop Android bridge in use.
    static TBCore::AndroidBridgeDesktop& Bridge() {
        return dynamic_cast<TBCore::AndroidBridgeDesktop&>(TBCore::AndroidBridge::Current());
    }
};
