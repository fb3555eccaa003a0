// Content the game cannot use is refused when it is read, with the file and field named: files
// that are folders or no regular files, numbers a field cannot hold, and sizes past the limits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "AssetFolderTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLoader.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {
using ContentLimitsTest = AssetFolderTest;

/// A PNG's signature and header chunk saying width x height, with no pixels after it.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    auto u32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((v >> shift) & 0xff);
    };
    u32(13);
    png += "IHDR";
    u32(width);
    u32(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    u32(0);  // the checksum, which the header read does not check
    return png;
}
}  // namespace

// Every reader of a data file, given a folder where the file should be, says so and goes on:
// none of them may throw out of the game.
TEST_F(ContentLimitsTest, EveryReaderReportsAFolderAsAnUnreadableFile) {
    for (const char* name : {"audio/steps.wav", "meshes/rock.obj", "materials/rock.json",
                             "audio/Mixer.json", "ui/Disc.png", "fonts/Face.ttf", "data/x.json"})
        std::filesystem::create_directories(m_dir / name);
    const std::string root = m_dir.string() + "/";
    struct Case {
        const char* what;
        std::function<bool()> fails;  ///< true when the reader refused the folder
    };
    const Case cases[] = {
        {"audio clip", [&] { return AudioClip::Load(root + "audio/steps.wav") == nullptr; }},
        {"mesh", [&] { return MeshLoader::Load(root + "meshes/rock.obj") == nullptr; }},
        {"material", [&] { return Material::Load(root + "materials/rock.json") == nullptr; }},
        {"mixer", [&] { return AudioMixer::Load(root + "audio/Mixer.json") != nullptr; }},
        {"sprite", [&] { return !Sprite::LoadAsset("ui/Disc.png"); }},
        {"font", [&] { return !Font::LoadAsset("fonts/Face.ttf"); }},
        {"text",
         [&] {
             std::string error;
             return !Assets::ReadText("data/x.json", error) &&
                    error.find("folder") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        bool refused = false;
        EXPECT_NO_THROW(refused = c.fails()) << c.what;
        EXPECT_TRUE(refused) << c.what;
    }
    // Said as what it is.
    LogCapture log;
    AudioClip::Load(root + "audio/steps.wav");
    EXPECT_TRUE(log.Contains("is a folder", LogLevel::Error));
    const Result<std::shared_ptr<Sprite>> sprite = Sprite::LoadAsset("ui/Disc.png");
    ASSERT_FALSE(sprite);
    EXPECT_NE(sprite.Error().find("is a folder"), std::string::npos) << sprite.Error();
}

TEST_F(ContentLimitsTest, AnImageLargerThanATextureIsRefusedBeforeItIsDecoded) {
    Write("ui/Huge.png", PngHeader(16384, 16384));
    const Result<std::shared_ptr<Sprite>> huge = Sprite::LoadAsset("ui/Huge.png");
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.Error().find("16384x16384"), std::string::npos) << huge.Error();
    EXPECT_NE(huge.Error().find("ui/Huge.png"), std::string::npos) << huge.Error();
}

// Numbers a field cannot hold, or outside its range, end the load with the file and field named;
// an infinite or overflowing number would otherwise poison every sum it enters.
TEST_F(ContentLimitsTest, NumbersAFieldCannotHoldAreRefusedNamingTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"("m_duration": 1e308)", "field 'm_duration': 1e+308 is out of range"},
        {R"("m_duration": -1e39)", "field 'm_duration'"},
        {R"("m_maxParticles": 5000000000)", "field 'm_maxParticles': 5000000000 is out of range"},
        {R"("m_maxParticles": 1000000)", "field 'm_maxParticles': 1e+06 is out of range"},
        {R"("m_bursts": [{"m_count": 1000000000}])", "m_count: 1e+09 is out of range"},
        {R"("m_bursts": [{"m_cycles": -3}])", "m_cycles: -3 is out of range"},
        {R"("m_startSpeed": [0, 1e39])", "field 'm_startSpeed'"},
        {R"("m_sizeOverLifetime": [[0, 1e308], [1, 1]])", "field 'm_sizeOverLifetime'"},
    };
    for (const Case& c : cases) {
        const std::string error =
            LoadError(std::string(R"({"objects": [{"name": "Burst", "components": [)") +
                      R"({"type": "ParticleSystem", )" + c.component + "}]}]}");
        EXPECT_NE(error.find("scenes_bad.json"), std::string::npos) << c.component << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.component << ": " << error;
    }
    // The limits themselves are fine.
    EXPECT_EQ(LoadError(R"({"objects": [{"name": "Burst", "components": [{"type":
        "ParticleSystem", "m_maxParticles": 10000, "m_bursts": [{"m_count": 10000}]}]}]})"),
              "");
}
