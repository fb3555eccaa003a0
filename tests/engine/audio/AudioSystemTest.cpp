// The audio system's output stage: the mix reaches the output untouched at ordinary levels and
// rounds off, never clipping hard, when many loud sounds pile up at one moment.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"

using namespace engine;

namespace {
class AudioSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto capture = std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, true);
        // Kept as a raw pointer because the audio system owns the backend from the next line on.
        m_out = capture.get();
        m_previous = AudioSystem::Get().SetBackend(std::move(capture));
    }
    void TearDown() override {
        AudioSystem::Get().SetBackend(std::move(m_previous));
        EngineTest::TearDown();
    }
    /// The output level of `voices` sources each playing a steady `level`.
    float Output(int voices, float level) {
        AudioMixingCore& core = AudioSystem::Get().Core();
        // One second of sound, far longer than the 0.05 s mixed below, so no voice ends early.
        auto clip = AudioClip::Create("level", 1, AudioSystem::OUTPUT_FREQUENCY,
                                      std::vector<float>(44100, level));
        for (int i = 0; i < voices; ++i)
            core.Play(core.CreateSource(true), clip);
        m_out->Clear();
        // Advances the audio alone, without running engine frames.
        AudioSystem::Get().Advance(0.05f);
        // Drops this call's voices so they don't add to the next case. The captured samples stay
        // readable.
        core.Reset();
        // Index 100 is the left side of frame 50.
        return m_out->Samples()[100];
    }
    BufferAudioBackend* m_out = nullptr;
    std::unique_ptr<AudioBackend> m_previous;
};
}  // namespace

TEST_F(AudioSystemTest, LoudPilesAreRoundedOffUnderFullScale) {
    struct Case {
        int voices;
        float level;
    };
    // Output of the previous case. The cases must stay in order of rising sum, 0.3, 0.84, 0.95,
    // 1.1, 1.2 and 7.2, or the louder-than-last check would fail.
    float last = 0.0f;
    for (Case c : {Case{1, 0.3f}, Case{3, 0.28f}, Case{1, 0.95f}, Case{2, 0.55f}, Case{3, 0.4f},
                   Case{8, 0.9f}}) {
        const float sum = float(c.voices) * c.level;
        SCOPED_TRACE(std::to_string(c.voices) + " sounds adding up to " + std::to_string(sum));
        const float out = Output(c.voices, c.level);
        if (sum <= 0.9f)
            EXPECT_NEAR(out, sum, 1e-5f) << "ordinary levels pass untouched";
        else
            EXPECT_LT(out, sum);
        EXPECT_LE(out, 1.0f);
        // Up to here the curve must still rise. The 7.2 case is compared with full scale instead,
        // where there is no more room to grow.
        if (sum <= 1.2f)
            EXPECT_GT(out, last) << "louder stays louder";
        else
            EXPECT_GT(out, 0.999f) << "a huge pile sits at full scale, no further";
        last = out;
    }
}
