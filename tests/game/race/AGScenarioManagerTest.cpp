/*
 * Checks that scenario scenes are chosen by level and that at most one of them is open. The
 * fixture writes three small scene files, points the asset root and the build list at them and
 * gives their names to the manager. Loading and unloading take effect at the next frame, so the
 * tests make a request, run a frame and count the loaded scenes by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "EngineFixture.h"
#include "engine/core/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/common/SceneHelper.h"
#include "game/race/AGScenarioManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
/// Three one-object scenarios in a temporary assets folder.
class ScenarioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the folder name keeps test programs running at the same time out of
        // each other's files.
        m_dir = fs::temp_directory_path() / ("stilt-scenarios-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        std::vector<BuildEntry> build;
        for (const char* name : {"LevelA", "LevelB", "LevelC"}) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a scene is loaded from it. Its one object is named after the scene, such as
            // "LevelAMarker".
            std::ofstream(m_dir / (std::string(name) + ".json"))
                << R"({"objects": [{"name": ")" << name << R"(Marker"}]})";
            build.push_back({name, std::string(name) + ".json"});
        }
        // The asset root and build list are shared by the whole program, so they are saved before
        // being replaced and put back in TearDown.
        m_oldRoot = Assets::Root();
        m_oldBuild = SceneManager::BuildList();
        Assets::SetRoot(m_dir.string());
        SceneManager::SetBuildList(build);
        m_manager = AGScenarioManager::Instance();
        m_manager->m_scenarios = {"LevelA", "LevelB", "LevelC"};
    }
    void TearDown() override {
        EngineTest::TearDown();
        SceneManager::SetBuildList(m_oldBuild);
        Assets::SetRoot(m_oldRoot);
        fs::remove_all(m_dir);
    }
    // Counts instead of stopping at the first match, so a second copy of the same scene shows up
    // as 2.
    int CountLoaded(const char* name) {
        int n = 0;
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            if (SceneManager::GetSceneAt(i)->Name() == name)
                ++n;
        return n;
    }
    fs::path m_dir;
    std::string m_oldRoot;
    std::vector<BuildEntry> m_oldBuild;
    AGScenarioManager* m_manager = nullptr;
};
}  // namespace

TEST_F(ScenarioTest, LevelIndicesCycleThroughTheScenarios) {
    // The index wraps at three scenarios: 3 % 3 gives LevelA and 7 % 3 gives LevelB.
    const std::pair<int, const char*> cases[] = {
        {0, "LevelA"}, {1, "LevelB"}, {2, "LevelC"}, {3, "LevelA"}, {7, "LevelB"}};
    for (auto [level, name] : cases)
        EXPECT_EQ(m_manager->ScenarioForLevel(level), name) << level;
}

TEST_F(ScenarioTest, AtMostOneScenarioIsOpen) {
    m_manager->LoadIndexedScenario(0);
    EXPECT_EQ(CountLoaded("LevelA"), 0) << "loading completes at the next frame";
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelA"), 1);
    EXPECT_NE(GameObject::Find("LevelAMarker"), nullptr);
    m_manager->LoadIndexedScenario(1);
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelA"), 0);
    EXPECT_EQ(CountLoaded("LevelB"), 1);
    // The same scenario again: the old copy goes, a fresh one comes.
    GameObject* before = GameObject::Find("LevelBMarker");
    // The Ref turns false once its object is destroyed. Comparing plain pointers would prove
    // nothing, as the new marker may get the old one's address.
    Ref<GameObject> old(before);
    // Index 4 wraps to 1, so this asks again for LevelB, which is already open.
    m_manager->LoadIndexedScenario(4);
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelB"), 1);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("LevelBMarker"), nullptr);
    m_manager->UnloadScenario();
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelB"), 0);
    EXPECT_EQ(m_manager->LoadedScenarioName(), "");
}

TEST_F(ScenarioTest, SceneHelperTestsTheBuildList) {
    // A name outside the build list is refused at once. LevelC is in the list, so it is valid and
    // can be loaded, but unloading it fails until it is open.
    EXPECT_FALSE(TBGameplay::SceneHelper::LoadSceneByName("Nowhere", LoadSceneMode::Additive));
    EXPECT_FALSE(TBGameplay::SceneHelper::UnloadScene("LevelC")) << "not loaded";
    EXPECT_TRUE(TBGameplay::SceneHelper::IsSceneValid("LevelC"));
    EXPECT_TRUE(TBGameplay::SceneHelper::LoadSceneByName("LevelC", LoadSceneMode::Additive));
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelC"), 1);
    EXPECT_TRUE(TBGameplay::SceneHelper::UnloadScene("LevelC"));
    Frames(1);
    EXPECT_EQ(CountLoaded("LevelC"), 0);
}
