/*
 * Checks two audio backends without needing sound hardware. The buffer backend is driven directly:
 * it is asked how many frames a span of time needs, then given samples to keep. The SDL backend is
 * opened under a driver name forced through the environment, so a ScopedAudioDriver has to be
 * alive before Open is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/BufferAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(BufferAudioBackend, PacesByFrameTimeWithoutLosingFractions) {
    BufferAudioBackend backend(44100);
    int total = 0;
    // Each call is due about 735 frames (44100 / 60). The total may miss one second's worth by a
    // single frame, so rounding must not add up over calls.
    for (int i = 0; i < 60; ++i)
        total += backend.FramesWanted(1.0f / 60.0f);
    EXPECT_NEAR(total, 44100, 1);
    EXPECT_EQ(backend.FramesWanted(-1.0f), 0);

    const float frames[] = {0.5f, -0.5f, 1.5f, -2.0f};
    backend.Submit(frames, 2);
    ASSERT_EQ(backend.FrameCount(), 2);
    // Two stereo frames are four interleaved floats, so indexes 2 and 3 are the second frame: 1.5
    // is held to 1 and -2 to -1.
    EXPECT_EQ(backend.Samples()[2], 1.0f) << "clipped";
    EXPECT_EQ(backend.Samples()[3], -1.0f);

    BufferAudioBackend silent(22050, false);
    silent.Submit(frames, 2);
    EXPECT_EQ(silent.FrameCount(), 0);
}

namespace {
// Selects SDL's audio driver for one scope, as a player's environment would.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        m_hadOld = old != nullptr;
        // Copied before setenv runs, because setenv may invalidate the pointer getenv returned.
        if (m_hadOld)
            m_old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedAudioDriver() {
        if (m_hadOld) {
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Tells an unset variable from one set to an empty string, so that each is put back as it was.
    bool m_hadOld = false;
    std::string m_old;
};
}  // namespace

TEST(SdlAudioBackend, FallsBackSilentlyWhenNoDeviceOpens) {
    ScopedAudioDriver driver("no-such-driver");
    LogCapture log;
    auto backend = SdlAudioBackend::Open(44100);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->HasDevice());
    EXPECT_EQ(backend->Frequency(), 44100);
    // One plain warning for the player; SDL's reason is an info line (--verbose).
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no sound device: playing silently", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no-such-driver", LogLevel::Info));
    EXPECT_GT(backend->FramesWanted(0.1f), 0) << "sound still advances in time";
}

TEST(SdlAudioBackend, QueuesToTheDummyDevice) {
    ScopedAudioDriver driver("dummy");
    auto backend = SdlAudioBackend::Open(44100);
    ASSERT_NE(backend, nullptr);
    if (!backend->HasDevice())
        GTEST_SKIP() << "this SDL build has no dummy audio driver";
    int wanted = backend->FramesWanted(1.0f / 60.0f);
    // A sixtieth of a second alone is only 735 frames, so 1000 or more shows that the queue's fill
    // level counts too.
    EXPECT_GE(wanted, 1000) << "an empty queue asks for the whole latency target";
    std::vector<float> frames(static_cast<size_t>(wanted) * 2, 0.1f);
    backend->Submit(frames.data(), wanted);
    EXPECT_LT(backend->FramesWanted(1.0f / 60.0f), wanted) << "queued sound counts";
}
