/*
 * Checks the table of race sounds twice over: the game's own JSON must give each listed name a
 * playable entry, and small files written by the fixture show how loading treats bad input. A
 * wrong type or unknown field fails the whole load with a message, while a clip that can't be read
 * only drops out of its entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AssetFolderTest.h"
#include "LoadedAsset.h"
#include "game/race/RaceSounds.h"

TEST(RaceSounds, TheGamesAssetHasASoundForEveryMoment) {
    auto sounds = MustLoad(RaceSounds::LoadAsset("data/RaceSounds.json"));
    ASSERT_NE(sounds, nullptr);
    for (const std::string& name : RaceSounds::Names()) {
        SCOPED_TRACE(name);
        const RaceSound* s = sounds->Find(name);
        // Asserts rather than expects, because the lines below dereference the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->clips.empty());
        EXPECT_GT(s->volume, 0.0f);
    }
    EXPECT_EQ(sounds->Find(RaceSounds::FOOTSTEP)->clips.size(), 4u);
}

namespace {
class RaceSoundsFileTest : public AssetFolderTest {
protected:
    /// Writes a clip the loader can read (a short silent WAV copied from the game's click).
    void WriteClip(const std::string& rel) {
        std::ifstream in(std::string(STILT_SOURCE_DIR) + "/assets/audio/click.wav",
                         std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Write(rel, bytes);
    }
};
}  // namespace

TEST_F(RaceSoundsFileTest, ABrokenEntryIsNamedWithItsField) {
    // A readable clip is in place first, so a missing file can't be the reason a case fails.
    WriteClip("audio/ok.wav");
    struct Case {
        const char* file;
        const char* text;
        const char* mentions;
    };
    // Each row breaks one thing: clips given as a bare string, volume as text, an unknown field, a
    // jitter given as an array, and a root that isn't an object. The last has no entry to name, so
    // only the file is expected.
    const Case cases[] = {
        {"data/a.json", R"({"Pop": {"clips": "audio/ok.wav"}})", "\"Pop\".clips"},
        {"data/b.json", R"({"Pop": {"clips": ["audio/ok.wav"], "volume": "loud"}})",
         "\"Pop\".volume"},
        {"data/c.json", R"({"Pop": {"clips": ["audio/ok.wav"], "pitch": 2}})", "\"pitch\""},
        {"data/e.json", R"({"Pop": {"clips": ["audio/ok.wav"], "volumeJitter": [1]}})",
         "\"Pop\".volumeJitter"},
        {"data/d.json", R"(["Pop"])", "data/d.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.file, c.text);
        auto loaded = RaceSounds::LoadAsset(c.file);
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.Error().find(c.mentions), std::string::npos) << loaded.Error();
        EXPECT_NE(loaded.Error().find(c.file), std::string::npos) << loaded.Error();
    }
}

TEST_F(RaceSoundsFileTest, AnUnreadableVariantIsLeftOutAndTheRestPlay) {
    WriteClip("audio/ok.wav");
    Write("data/sounds.json",
          R"({"Pop": {"clips": ["audio/missing.wav", "audio/ok.wav"], "volume": 3},
              "Gone": {"clips": ["audio/missing.wav"]}})");
    auto sounds = MustLoad(RaceSounds::LoadAsset("data/sounds.json"));
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->Find("Pop"), nullptr);
    // Of the two listed clips only ok.wav remains; "Gone" below loses its sole clip and so has no
    // entry at all.
    EXPECT_EQ(sounds->Find("Pop")->clips.size(), 1u);
    EXPECT_EQ(sounds->Find("Pop")->volume, 1.0f) << "clamped to full level";
    EXPECT_EQ(sounds->Find("Gone"), nullptr);
}
