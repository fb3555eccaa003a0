#pragma once
// A test whose assets folder is a fresh temporary folder, for tests that write scene, template and
// asset files of their own. AssetFolderTestOf<Fixture> adds the folder to another fixture.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

template <class Base = EngineTest>
class AssetFolderTestOf : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        m_dir = std::filesystem::temp_directory_path() /
                ("stilt_assets_" + std::to_string(::getpid()) + "_" + std::to_string(s_count++));
        std::filesystem::create_directories(m_dir);
        m_oldRoot = engine::Assets::Root();
        engine::Assets::SetRoot(m_dir.string());
    }
    void TearDown() override {
        engine::Assets::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
        Base::TearDown();
    }
    /// Resets the engine as a restart of the game does, on this test's assets folder.
    void RestartInFolder() {
        engine::Engine::Get().Reset();
        engine::Assets::SetRoot(m_dir.string());
    }
    /// Writes an asset file (relative to the assets folder), making its folders.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((m_dir / rel).parent_path());
        std::ofstream(m_dir / rel) << text;
    }
    /// Loads text as the scene file "scenes_bad.json" and returns the load error ("" when none).
    std::string LoadError(const std::string& text) {
        Write("scenes_bad.json", text);
        try {
            engine::SceneManager::LoadSceneNow("scenes_bad.json");
        } catch (const engine::SceneLoadError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path m_dir;
    std::string m_oldRoot;
    static inline int s_count = 0;
};

using AssetFolderTest = AssetFolderTestOf<>;
