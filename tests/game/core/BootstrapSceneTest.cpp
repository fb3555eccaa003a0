/*
 * Loads a first scene from JSON in a temporary assets folder and checks that the bootstrap wires
 * the audio and haptic services from that data. The fixture points the asset root at the folder,
 * and each test writes its sound list and scene there before loading. Further tests feed in broken
 * sound lists and run the game twice over one preferences file. The asset root and the preferences
 * store are global, so they have to be put back after use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Bootstrap.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioChannel.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioSoundList.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The game's mixer and one sound copied into a temporary assets folder beside files of the
/// test's own.
class BootstrapSceneTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        const fs::path real = Assets::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_dir = fs::temp_directory_path() / ("stilt_bootstrap_scene_" + std::to_string(getpid()));
        fs::create_directories(m_dir / "audio");
        fs::copy_file(real / "audio/GameMixer.json", m_dir / "audio/GameMixer.json");
        fs::copy_file(real / "audio/pop.wav", m_dir / "audio/pop.wav");
        // Remembered before the switch, because TearDown has to restore it for the tests that
        // follow.
        m_oldRoot = Assets::Root();
        Assets::SetRoot(m_dir.string());
    }
    void TearDown() override {
        // The root is moved back before the folder goes, so it never names a deleted directory.
        Assets::SetRoot(m_oldRoot);
        fs::remove_all(m_dir);
        ServicesTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create directories, so the parents of a path such as
        // "data/SoundList.json" have to exist first.
        fs::create_directories((m_dir / rel).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk when
        // Write returns.
        std::ofstream(m_dir / rel) << text;
    }
    fs::path m_dir;
    std::string m_oldRoot;
};

// "@audio", "@race" and "@hud" refer to ids within this document. Race and Hud start inactive, so
// finding them active after the load shows that the bootstrap switched them on.
const char* const FIRST_SCENE = R"({"objects": [
  {"id": "boot", "name": "Bootstrap", "components": [
    {"type": "AudioInterface", "id": "audio",
     "m_audioMixer": "audio/GameMixer.json",
     "m_allSnapshot": "audio/GameMixer.json#All", "m_noneSnapshot": "audio/GameMixer.json#None",
     "m_musicSnapshot": "audio/GameMixer.json#Music", "m_sfxSnapshot": "audio/GameMixer.json#SFX",
     "m_audioSoundList": "data/SoundList.json"},
    {"type": "Bootstrap", "m_audioInterface": "@audio", "m_sceneExecutionOrder": ["@race", "@hud"]}]},
  {"id": "race", "name": "Race", "active": false},
  {"id": "hud", "name": "Hud", "active": false}
]})";

}  // namespace

TEST_F(BootstrapSceneTest, TheFirstSceneWiresTheServicesFromData) {
    Write("data/SoundList.json",
          R"({"ButtonPositive": {"audioClip": "audio/pop.wav", "volume": 0.5}})");
    Write("scenes/First.json", FIRST_SCENE);
    SceneManager::LoadSceneNow("scenes/First.json");

    ASSERT_NE(TBCore::Bootstrap::Instance(), nullptr);
    EXPECT_TRUE(GameObject::Find("Race")->ActiveSelf());
    EXPECT_TRUE(GameObject::Find("Hud")->ActiveSelf());
    TBAudio::AudioManager* audio = TBCore::Bootstrap::Instance()->GetAudioManager();
    EXPECT_EQ(audio->ChannelCount(), 3);
    std::shared_ptr<TBAudio::AudioSoundList> sounds =
        TBCore::Umbrella::Instance().Audio()->AudioSoundList();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->ButtonPositive.audioClip, nullptr);
    EXPECT_FLOAT_EQ(sounds->ButtonPositive.volume, 0.5f);
    // The sound list leaves this entry out, and an omitted entry keeps a null clip instead of
    // failing the load.
    EXPECT_EQ(sounds->MusicMain.audioClip, nullptr);

    // Only the sound effects go off. Music is still on, so the mixer has to head for the "Music"
    // snapshot.
    TBCore::Umbrella::Instance().Audio()->SetSFXEnabled(false);
    EXPECT_EQ(audio->GetChannel(0)->GetAudioMixerGroup()->Mixer().TargetSnapshot().Name(), "Music");
}

TEST_F(BootstrapSceneTest, ABrokenSoundListNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Four ways to break the file: a clip that does not exist, a misspelt field name, text where a
    // number belongs, and text that is not JSON. The last has no field to name, so only the path
    // is expected.
    const Case cases[] = {
        {R"({"ButtonPositive": {"audioClip": "audio/missing.wav"}})", "ButtonPositive"},
        {R"({"ButtonPositve": {}})", "ButtonPositve"},
        {R"({"Talk": {"volume": "loud"}})", "volume"},
        {"not json", "data/Broken"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file name for each case ties the path in the error to that case's text.
        const std::string path = "data/Broken" + std::to_string(n++) + ".json";
        Write(path, c.text);
        auto list = TBAudio::AudioSoundList::LoadAsset(path);
        EXPECT_FALSE(list) << c.text;
        const std::string& error = list.Error();
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Two runs of the game on the same preferences file: the switches set in the first are in force
// at the start of the second.
TEST_F(BootstrapSceneTest, TheAudioAndHapticSwitchesSurviveARestartOnTheSameFile) {
    Write("data/SoundList.json", "{}");
    Write("scenes/First.json", FIRST_SCENE);
    // The preferences live inside the temporary folder, so TearDown deletes them with it.
    const std::string file = (m_dir / "prefs.db").string();

    PlayerPrefs::SetStore(PreferencesStore::OpenFile(file));
    SceneManager::LoadSceneNow("scenes/First.json");
    TBCore::Umbrella::Instance().Audio()->SetMusicEnabled(false);
    TBCore::Umbrella::Instance().Haptics()->SetEnabled(false);
    Engine::Get().Quit();  // the quit saves; nothing else did
    Engine::Get().Reset();
    Assets::SetRoot(m_dir.string());  // the restarted game reads the same folder
    // Detaching the first store makes the second run depend on what reached the file, not on
    // values still in memory.
    PlayerPrefs::SetStore(nullptr);

    PlayerPrefs::SetStore(PreferencesStore::OpenFile(file));
    SceneManager::LoadSceneNow("scenes/First.json");
    TBAudio::AudioManager* audio = TBCore::Bootstrap::Instance()->GetAudioManager();
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_TRUE(audio->SFXEnabled());
    // Music off and effects on select "SFX", the mirror of the first test.
    EXPECT_EQ(audio->GetChannel(0)->GetAudioMixerGroup()->Mixer().TargetSnapshot().Name(), "SFX");
    EXPECT_FALSE(TBCore::Umbrella::Instance().Haptics()->GetEnabled());
    // Each scene load counted one boot, and the second could only reach 2 by reading the first
    // from the file.
    EXPECT_EQ(TBCore::Umbrella::Instance().Core()->GetInt("stats_boot_count", 0), 2);
    PlayerPrefs::SetStore(nullptr);
}
