// The recording of a run's mix: what the output got, frame for frame, in a WAV file that any
// player (and our own loader) reads back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/audio/WavFileWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test runs going on at the same time out of each other's folder. The folder
// is created, the file is not.
fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("stilt-wav-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}
}  // namespace

TEST(WavFileWriter, WritesWhatItIsGivenAsSixteenBitStereo) {
    const fs::path path = TempFile("written.wav");
    std::string error;
    {
        WavFileWriter writer(path.string(), 44100, error);
        ASSERT_TRUE(writer.IsOpen()) << error;
        // Two frames of interleaved stereo; the count passed to Write is in frames, not floats.
        const float first[] = {0.0f, 0.5f, -0.25f, 1.0f};
        const float second[] = {2.0f, -3.0f};  // past full scale: clipped
        writer.Write(first, 2);
        writer.Write(second, 1);
        EXPECT_EQ(writer.FrameCount(), 3u);
        // Closed before the file is measured and read back, so that all of it is on disk.
        EXPECT_TRUE(writer.Close());
    }
    // A 44-byte header, then three frames of two channels at two bytes each: 56 bytes.
    EXPECT_EQ(fs::file_size(path), 44u + 3u * 4u);
    std::shared_ptr<AudioClip> clip = AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    // Samples counts per channel, so the data holds six values.
    ASSERT_EQ(clip->Samples(), 3);
    // The last two are the clipped forms of 2 and -3.
    const float expected[] = {0.0f, 0.5f, -0.25f, 1.0f, 1.0f, -1.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(clip->Data()[i], expected[i], 1.0f / 32767.0f) << i;
}

TEST(WavFileWriter, AFileThatCannotBeCreatedIsNamed) {
    // TempFile creates only its own folder, so two parent folders of this path are missing and
    // opening must fail.
    const std::string path = (TempFile("no-such-folder") / "x" / "out.wav").string();
    std::string error;
    WavFileWriter writer(path, 44100, error);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

class AudioRecordingTest : public EngineTest {};

TEST_F(AudioRecordingTest, TheRecordingHoldsExactlyWhatTheOutputGot) {
    auto capture = std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, true);
    BufferAudioBackend* output = capture.get();
    std::unique_ptr<AudioBackend> previous = AudioSystem::Get().SetBackend(std::move(capture));
    const fs::path path = TempFile("recorded.wav");
    std::string error;
    // Recording starts before the first frame runs, so file and capture begin at the same sample.
    ASSERT_TRUE(AudioSystem::Get().StartRecording(path.string(), error)) << error;
    AudioMixingCore& core = AudioSystem::Get().Core();
    auto id = core.CreateSource();
    // 4410 samples last six frames. The other six recorded frames are silence, which must be in
    // the file too.
    std::vector<float> ramp(4410);
    // A sawtooth from -0.5 to 0.49 in steps of 0.01. A shift by one frame would be far larger than
    // the tolerance used below.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i % 100) / 100.0f - 0.5f;
    core.Play(id, AudioClip::Create("ramp", 1, AudioSystem::OUTPUT_FREQUENCY, ramp));
    Frames(12);
    ASSERT_TRUE(AudioSystem::Get().StopRecording());
    EXPECT_FALSE(AudioSystem::Get().IsRecording());
    Frames(3);  // after the end: not recorded

    std::shared_ptr<AudioClip> clip = AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& heard = output->Samples();
    // The capture holds 15 frames and the file 12, so they differ by three frames of 735 stereo
    // pairs.
    ASSERT_EQ(size_t(clip->Samples()) * 2 + 3 * 735 * 2, heard.size());
    for (size_t i = 0; i < size_t(clip->Samples()) * 2; ++i)
        ASSERT_NEAR(clip->Data()[i], heard[i], 1.0f / 32767.0f) << i;
    // Has to come last: it releases the capturing backend, and heard refers to samples inside it.
    AudioSystem::Get().SetBackend(std::move(previous));
}
