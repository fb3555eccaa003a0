/*
 * Checks how sound files become interleaved float samples, and what is logged when they cannot.
 * Most WAV input is built in memory: small helpers append fields to a byte vector, Wav joins them
 * into a file image, and FromWav decodes it. The remaining tests go through Load, reading files
 * under the source directory or broken ones they first write to the temporary directory. A
 * LogCapture is created before the load whose messages it checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order: 0x1234 becomes 34
// 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so the bytes stay little-endian throughout: 0x11223344 becomes 44 33 22
// 11.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}
// Copies exactly four characters and no terminator, so a tag must be at least that long; this is
// why "fmt " carries a trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV file image with the given fmt fields and raw sample bytes. An odd-sized LIST chunk sits
// before the data, as many editors write, to check chunk padding.
std::vector<uint8_t> Wav(uint16_t encoding, int channels, int rate, int bits,
                         const std::vector<uint8_t>& data, bool extensible = false) {
    std::vector<uint8_t> fmt;
    // 0xfffe marks the extensible layout, in which the real encoding moves to the sub-format field
    // written further down.
    Put16(fmt, extensible ? 0xfffe : encoding);
    Put16(fmt, static_cast<uint16_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    // Bytes in one frame across all channels: 16-bit stereo gives 4. The division rounds down, so
    // 12-bit mono gives 1 and 4-bit mono gives 0; those depths appear only in files that must be
    // refused.
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(bits));
    if (extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // GUID. Changing any of those fields means changing this number.
        Put16(fmt, 22);
        Put16(fmt, static_cast<uint16_t>(bits));
        // The speaker mask has one bit per channel: 3 is front left plus front right, 4 is front
        // centre.
        Put32(fmt, channels == 2 ? 3 : 4);
        Put16(fmt, encoding);  // sub-format GUID starts with the plain encoding
        fmt.insert(fmt.end(), 14, 0);
    }
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, static_cast<uint32_t>(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
    PutTag(b, "LIST");
    // The size counts the three content bytes but not the pad. A reader that skips only three
    // would take the pad byte for the start of the "data" tag.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The cast keeps the two's complement bits, so -32768 is stored as 00 80.
std::vector<uint8_t> Int16Bytes(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    for (int16_t v : values)
        Put16(b, static_cast<uint16_t>(v));
    return b;
}

std::string AssetPath(const std::string& relative) {
    return std::string(STILT_SOURCE_DIR) + "/" + relative;
}

}  // namespace

TEST(AudioClip, DecodesWavSampleFormats) {
    std::vector<uint8_t> f32;
    for (float v : {0.25f, -0.75f}) {
        uint8_t raw[4];
        // Takes the float's bits as they lie in memory, which is WAV's byte order on a
        // little-endian host.
        std::memcpy(raw, &v, 4);
        f32.insert(f32.end(), raw, raw + 4);
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int channels;
        std::vector<float> expected;
    };
    // Integer formats are scaled by half their range. For 16 bits, 16384 / 32768 is 0.5 and 32767
    // stays just under 1. 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 =
    // 0.5 and 0 gives -1. The 24-bit bytes 00 00 40 are 0x400000 / 0x800000 = 0.5, and 00 00 c0 is
    // -0.5 once its sign is extended.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, Int16Bytes({16384, -32768, 0})), 1, {0.5f, -1.0f, 0}},
        {"16-bit stereo",
         Wav(1, 2, 22050, 16, Int16Bytes({16384, -8192, 0, 32767})),
         2,
         {0.5f, -0.25f, 0, 32767 / 32768.0f}},
        {"8-bit", Wav(1, 1, 8000, 8, {128, 192, 0}), 1, {0, 0.5f, -1.0f}},
        {"24-bit", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xc0}), 1, {0.5f, -0.5f}},
        {"float", Wav(3, 1, 44100, 32, f32), 1, {0.25f, -0.75f}},
        {"extensible 16-bit",
         Wav(1, 2, 22050, 16, Int16Bytes({16384, -16384}), true),
         2,
         {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto clip = AudioClip::FromWav(c.file, c.what);
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_TRUE(log.Entries().empty()) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
        // Samples() counts per channel, so it is multiplied up to the number of floats. A mismatch
        // stops the test here, before the loop could index past the data.
        ASSERT_EQ(clip->Samples() * c.channels, static_cast<int64_t>(c.expected.size())) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(clip->Data()[i], c.expected[i], 1e-6f) << c.what << " sample " << i;
        }
    }
}

TEST(AudioClip, UnplayableWavFilesAreReportedByName) {
    std::vector<uint8_t> dataFirst;
    PutTag(dataFirst, "RIFF");
    Put32(dataFirst, 0);
    PutTag(dataFirst, "WAVE");
    PutTag(dataFirst, "data");
    Put32(dataFirst, 2);
    Put16(dataFirst, 0);
    std::vector<uint8_t> noData = Wav(1, 1, 22050, 16, {});
    // With no samples the image ends in the chunk's 4-byte tag and 4-byte size, so cutting 8 bytes
    // leaves the LIST chunk last.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    };
    const Case cases[] = {
        {"not a WAV", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "no RIFF/WAVE header"},
        {"ADPCM", Wav(2, 1, 22050, 4, {0, 0}), "encoding 2"},
        {"six channels", Wav(1, 6, 22050, 16, Int16Bytes({0, 0, 0, 0, 0, 0})), "6 channels"},
        {"12-bit", Wav(1, 1, 22050, 12, {0, 0}), "12-bit"},
        {"zero rate", Wav(1, 1, 0, 16, Int16Bytes({0})), "sample rate 0"},
        {"data before fmt", dataFirst, "data chunk comes before"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::FromWav(c.file, "sounds/broken.wav"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.what;
        // Stops the test when nothing was logged, since the next check reads the first entry.
        ASSERT_FALSE(log.Entries().empty()) << c.what;
        EXPECT_EQ(log.Entries()[0].context, "sounds/broken.wav") << c.what;
    }
}

TEST(AudioClip, TruncatedWavPlaysWhatIsThere) {
    std::vector<uint8_t> file = Wav(1, 1, 22050, 16, Int16Bytes({1000, 2000, 3000, 4000}));
    // Of 8 sample bytes 5 remain: two whole samples and a stray byte that must not become a third.
    // The chunk header still claims 8.
    file.resize(file.size() - 3);  // one whole sample and half of another gone
    LogCapture log;
    auto clip = AudioClip::FromWav(file, "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_TRUE(log.Contains("cut short", LogLevel::Warning));
}

TEST(AudioClip, LoadsOggVorbis) {
    auto clip = AudioClip::Load(AssetPath("tests/engine/audio/data/tone_440_stereo.ogg"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tone_440_stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    // The file holds a 440 Hz sine at about half scale on the left and a quarter on the right.
    float peakL = 0, peakR = 0;
    int crossings = 0;
    const float* d = clip->Data();
    // Starts at 1 because each frame is compared with the one before it. Left samples are at even
    // indexes, right ones at odd.
    for (int64_t i = 1; i < clip->Samples(); ++i) {
        peakL = std::max(peakL, std::fabs(d[i * 2]));
        peakR = std::max(peakR, std::fabs(d[i * 2 + 1]));
        if ((d[i * 2] < 0) != (d[(i - 1) * 2] < 0))
            ++crossings;
    }
    EXPECT_NEAR(peakL, 0.49f, 0.05f);
    EXPECT_NEAR(peakR, 0.245f, 0.03f);
    // A sine changes sign twice a cycle, so 440 Hz gives 880 crossings a second. Dividing by the
    // length keeps the check independent of the exact duration.
    EXPECT_NEAR(crossings / clip->Length(), 880.0f, 30.0f);
}

TEST(AudioClip, FilesThatCannotBeReadAreReported) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(AssetPath("assets/audio/no_such_sound.wav")), nullptr);
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));

    std::string junk = testing::TempDir() + "junk.wav";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(junk, std::ios::binary) << "this is not audio";
    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    EXPECT_TRUE(log.Contains("neither WAV nor Ogg", LogLevel::Error));

    std::string badOgg = testing::TempDir() + "bad.ogg";
    // Begins with Ogg's real signature, so the file is recognised as Ogg and fails in decoding
    // instead of as an unknown format.
    std::ofstream(badOgg, std::ios::binary) << "OggS but nothing after it";
    EXPECT_EQ(AudioClip::Load(badOgg), nullptr);
    EXPECT_TRUE(log.Contains("cannot be decoded", LogLevel::Error));
    // One capture spans all three failures, so the newest entry is the one that belongs to this
    // file.
    EXPECT_EQ(log.Entries().back().context, badOgg);
}

// Effects are mono (the game places them by where they happen); the music loops are stereo.
TEST(AudioClip, GameSoundsLoadAsShortClipsEffectsMonoMusicStereo) {
    struct Case {
        const char* name;
        float maxSeconds;
        int channels = 1;
    };
    const Case sounds[] = {
        {"click", 0.1f},         {"button_positive", 0.5f}, {"button_negative", 0.5f},
        {"talk", 0.2f},          {"new_record", 2.0f},      {"footstep_1", 0.3f},
        {"footstep_2", 0.3f},    {"footstep_3", 0.3f},      {"footstep_4", 0.3f},
        {"pop", 0.2f},           {"explosion", 2.0f},       {"whoosh", 1.0f},
        {"music_main", 8.0f, 2}, {"music_menu", 8.0f, 2},
    };
    for (const Case& s : sounds) {
        LogCapture log;
        auto clip = AudioClip::Load(AssetPath(std::string("assets/audio/") + s.name + ".wav"));
        ASSERT_NE(clip, nullptr) << s.name;
        EXPECT_EQ(clip->Name(), s.name);
        EXPECT_EQ(clip->Channels(), s.channels) << s.name;
        EXPECT_EQ(clip->Frequency(), 22050) << s.name;
        EXPECT_GT(clip->Length(), 0.0f) << s.name;
        EXPECT_LE(clip->Length(), s.maxSeconds) << s.name;
        float peak = 0;
        for (int64_t i = 0; i < clip->Samples() * clip->Channels(); ++i)
            peak = std::max(peak, std::fabs(clip->Data()[i]));
        EXPECT_GT(peak, 0.3f) << s.name << " is too quiet";
        EXPECT_LT(peak, 0.99f) << s.name << " clips";
    }
    // The music loops last a whole number of beats: 8 at 120 and 8 at 90 beats per minute.
    EXPECT_EQ(AudioClip::Load(AssetPath("assets/audio/music_main.wav"))->Samples(), 4 * 22050);
    // 8 beats at 90 a minute last 5.333 seconds, which at 22050 Hz is exactly 117600 samples. The
    // match is exact because extra or missing samples would shift the beat on each repeat.
    EXPECT_EQ(AudioClip::Load(AssetPath("assets/audio/music_menu.wav"))->Samples(), 117600);
}
