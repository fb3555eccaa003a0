/*
 * Tests the volume tree of the audio mixer and the snapshots that change it. A group's effective
 * volume is its own multiplied by those of its parents, and a snapshot sets target volumes that
 * are reached at once or blended in by Update. Faulty content is logged with its field and source,
 * and a usable mixer comes back all the same, with default groups where none can be read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
std::string MixerAssetPath(const std::string& relative) {
    return std::string(STILT_SOURCE_DIR) + "/" + relative;
}
// The source is what log entries carry as their context; the mixer's own name is always "Test"
// here.
std::shared_ptr<AudioMixer> Parse(const char* text, const char* source = "Test.json") {
    return AudioMixer::FromJson(nlohmann::json::parse(text), "Test", source);
}
}  // namespace

TEST(AudioMixer, DefaultMixerHasMasterMusicAndSfxInOrder) {
    auto mixer = AudioMixer::CreateDefault();
    auto all = mixer->FindMatchingGroups("");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name(), "Master");
    EXPECT_EQ(all[1]->Name(), "Music");
    EXPECT_EQ(all[2]->Name(), "SFX");
    EXPECT_EQ(all[1]->Path(), "Master/Music");
    EXPECT_EQ(all[2]->ParentIndex(), 0);
    auto music = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->Index(), 1);
    EXPECT_EQ(mixer->Snapshots().size(), 1u);
    EXPECT_FLOAT_EQ(all[2]->EffectiveVolume(), 1.0f);
}

// Jingles is 0.5 * 0.8 * 0.5 = 0.2, the product of all three levels.
TEST(AudioMixer, ParentChainMultipliesVolumes) {
    auto mixer = Parse(R"({"groups": [
        {"name": "Master", "volume": 0.5},
        {"name": "Music", "parent": "Master", "volume": 0.8},
        {"name": "Jingles", "parent": "Music", "volume": 0.5},
        {"name": "SFX"}]})");
    EXPECT_FLOAT_EQ(mixer->FindGroup("Jingles")->EffectiveVolume(), 0.2f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->EffectiveVolume(), 0.4f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->EffectiveVolume(), 0.5f) << "no parent: under Master";
    EXPECT_EQ(mixer->FindGroup("Jingles")->Path(), "Master/Music/Jingles");
    // Matching looks at the whole path, so "Master/Music/Jingles" is found along with Music
    // itself.
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 2u);
}

TEST(AudioMixer, SnapshotsSwitchAtOnceOrOverTime) {
    LogCapture log;
    auto mixer = AudioMixer::Load(MixerAssetPath("assets/audio/GameMixer.json"));
    // The message is read only if the check fails, so an empty list is never indexed.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    EXPECT_EQ(mixer->Name(), "GameMixer");
    ASSERT_EQ(mixer->GroupCount(), 3);
    auto music = mixer->FindGroup("Music");
    auto sfx = mixer->FindGroup("SFX");
    auto none = mixer->FindSnapshot("None");
    auto sfxOnly = mixer->FindSnapshot("SFX");
    ASSERT_TRUE(none && sfxOnly && mixer->FindSnapshot("All") && mixer->FindSnapshot("Music"));
    EXPECT_EQ(mixer->TargetSnapshot().Name(), "All");
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.8f);

    // Zero seconds applies the volumes immediately, with no Update needed.
    sfxOnly->TransitionTo(0);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Master")->EffectiveVolume(), 1.0f);

    mixer->FindSnapshot("All")->TransitionTo(2.0f);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.0f) << "a timed transition starts where it is";
    // A quarter of the two seconds has passed, so Music is a quarter of the way from 0 to 0.8.
    mixer->Update(0.5f);
    EXPECT_NEAR(music->EffectiveVolume(), 0.2f, 1e-5f);
    EXPECT_TRUE(mixer->IsTransitioning());
    // Retargeting halfway continues from the blended volume, not from a snapshot.
    none->TransitionTo(1.0f);
    // Half of one second, from the blended 0.2 towards 0, gives 0.1.
    mixer->Update(0.5f);
    EXPECT_NEAR(music->EffectiveVolume(), 0.1f, 1e-5f);
    // A step far longer than what remains must stop at the target and end the transition.
    mixer->Update(5.0f);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.0f);
    EXPECT_FALSE(mixer->IsTransitioning());
    EXPECT_EQ(mixer->TargetSnapshot().Name(), "None");
}

// The mixer's own pointer goes out of scope first, so the group has to share ownership for Mixer()
// and the parent chain to stay valid.
TEST(AudioMixer, GroupHandlesKeepTheirMixerAlive) {
    std::shared_ptr<AudioMixerGroup> music;
    {
        auto mixer = AudioMixer::CreateDefault("Kept");
        music = mixer->FindGroup("Music");
    }
    EXPECT_EQ(music->Mixer().Name(), "Kept");
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 1.0f);
}

TEST(AudioMixer, ContentErrorsNameTheFieldAndFallBack) {
    // The last column is how many groups survive. A group with a missing or repeated name is
    // dropped, one with a bad parent or volume is kept, and 3 means the default groups stand in.
    struct Case {
        const char* json;
        const char* message;
        int groups;
    };
    const Case cases[] = {
        {R"({"groups": [{"name": "Master"}, {"name": "Master"}]})", "'groups[1].name'", 1},
        {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Radio"}]})",
         "'groups[1].parent'", 2},
        {R"({"groups": [{"name": "Master"}, {"name": "Music", "volume": "loud"}]})",
         "'groups[1].volume' must be a number", 2},
        {R"({"groups": [{"name": "Master", "volume": -1}]})", "'groups[0].volume' is -1", 1},
        {R"({"groups": [{"volume": 1}, {"name": "Master"}]})", "'groups[0].name'", 1},
        {R"({"groups": []})", "no usable group", 3},
        {R"({"snapshots": [{"name": "Quiet", "volumes": {"Radio": 0}}]})",
         "'snapshots[0].volumes.Radio' names no group", 3},
        {R"({"snapshots": [{"name": "Quiet", "volumes": {"Music": 11}}]})",
         "'snapshots[0].volumes.Music' is 11", 3},
        {R"({"snapshots": [{"name": "A"}], "startSnapshot": "B"})", "'startSnapshot'", 3},
        {R"([1, 2, 3])", "must be a JSON object", 3},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto mixer = Parse(c.json, "Mixers/Broken.json");
        ASSERT_NE(mixer, nullptr) << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.json;
        ASSERT_FALSE(log.Entries().empty()) << c.json;
        EXPECT_EQ(log.Entries()[0].context, "Mixers/Broken.json");
        EXPECT_EQ(mixer->GroupCount(), c.groups) << c.json;
        EXPECT_GE(mixer->Snapshots().size(), 1u);
    }
    // A bad snapshot volume keeps the group's own volume.
    LogCapture log;
    // No groups are listed, so the defaults are used, and the only snapshot applies from the
    // start. Its bad Music entry is skipped without losing the SFX entry beside it.
    auto mixer = Parse(R"({"snapshots": [{"name": "Q", "volumes": {"Music": "x", "SFX": 0.5}}]})");
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->EffectiveVolume(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->EffectiveVolume(), 0.5f);
}

// A file that does not exist and one whose JSON breaks off both give the three default groups and
// exactly one error, with the path as context.
TEST(AudioMixer, UnreadableAssetFallsBackToDefaultGroups) {
    std::string broken = testing::TempDir() + "BrokenMixer.json";
    std::ofstream(broken) << "{ \"groups\": [ ";
    for (const std::string& path : {MixerAssetPath("assets/audio/NoSuchMixer.json"), broken}) {
        LogCapture log;
        auto mixer = AudioMixer::Load(path);
        EXPECT_EQ(mixer->GroupCount(), 3);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << path;
        EXPECT_EQ(log.Entries()[0].context, path);
    }
}
