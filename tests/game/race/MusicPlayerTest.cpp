// The music's crossfades, heard through the mixing core: each track is a steady level in one
// speaker only, so the mix shows both tracks' levels at once.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "game/race/MusicPlayer.h"

using namespace engine;

namespace {
// A stereo clip with interleaved samples, even indices left and odd right. Its constant level of 1
// makes the mixed output on that side equal to the track's current volume.
std::shared_ptr<AudioClip> OneSide(bool left) {
    std::vector<float> s(2 * 44100);
    for (size_t i = 0; i < s.size(); i += 2)
        s[i + (left ? 0 : 1)] = 1.0f;
    return AudioClip::Create(left ? "left" : "right", 2, AudioSystem::OUTPUT_FREQUENCY, s);
}

class MusicPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto capture = std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, true);
        // The audio system takes ownership in the next line, so this raw pointer is valid only
        // until TearDown swaps the backend out.
        m_out = capture.get();
        m_previous = AudioSystem::Get().SetBackend(std::move(capture));
    }
    void TearDown() override {
        AudioSystem::Get().SetBackend(std::move(m_previous));
        EngineTest::TearDown();
    }
    /// Advances the music and the mix by seconds; returns the (left, right) level at the end.
    std::pair<float, float> Run(float seconds) {
        // Rounded rather than truncated, so a float product just under a whole number doesn't lose
        // a step.
        for (int i = 0; i < int(std::lround(seconds * 60.0f)); ++i) {
            // The player moves its fades first, so the mix of the same step already carries the
            // new volumes.
            m_player.Update(1.0f / 60.0f);
            AudioSystem::Get().Advance(1.0f / 60.0f);
        }
        // The last two samples are the newest left and right pair. At least one step must have
        // been mixed, or the indices would wrap below zero.
        const std::vector<float>& s = m_out->Samples();
        return {s[s.size() - 2], s[s.size() - 1]};
    }
    MusicPlayer m_player;
    BufferAudioBackend* m_out = nullptr;
    std::unique_ptr<AudioBackend> m_previous;
    std::shared_ptr<AudioClip> m_a = OneSide(true), m_b = OneSide(false);
};
}  // namespace

TEST_F(MusicPlayerTest, CrossfadesWithEqualPower) {
    EXPECT_TRUE(m_player.Play(m_a, 0.5f));
    auto [a, b] = Run(MusicPlayer::CROSSFADE_SECONDS + 0.1f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(m_player.Play(m_b, 0.5f));
    std::tie(a, b) = Run(MusicPlayer::CROSSFADE_SECONDS / 2);
    // With equal power each side stands near 0.5 × 0.707 = 0.354 halfway, and the squares add up
    // to 0.25, the square of the full volume. A linear fade would give 0.25 a side and a sum of
    // only 0.125.
    EXPECT_NEAR(a * a + b * b, 0.25f, 0.01f) << "halfway the power stays: " << a << ", " << b;
    EXPECT_NEAR(a, b, 0.02f);
    std::tie(a, b) = Run(MusicPlayer::CROSSFADE_SECONDS);
    EXPECT_EQ(a, 0.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_EQ(m_player.Current(), m_b);
}

TEST_F(MusicPlayerTest, ATrackAskedForAgainGoesOnWhereItWas) {
    m_player.Play(m_a, 0.8f);
    Run(2.0f);
    EXPECT_FALSE(m_player.Play(m_a, 0.8f)) << "already playing: not restarted";
    m_player.Play(m_b, 0.8f);
    // Must be shorter than the crossfade, so that the first track is still sounding when it is
    // asked for again.
    Run(0.3f);
    EXPECT_FALSE(m_player.Play(m_a, 0.8f)) << "fading out: comes back, not from its start";
    auto [a, b] = Run(MusicPlayer::CROSSFADE_SECONDS + 0.1f);
    EXPECT_NEAR(a, 0.8f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(MusicPlayerTest, NoTrackFadesTheMusicOut) {
    m_player.Play(m_a, 1.0f);
    Run(2.0f);
    m_player.Play(nullptr, 0.0f);
    // The current track is cleared at once, while its voice goes on sounding until the fade ends.
    EXPECT_EQ(m_player.Current(), nullptr);
    auto [a, b] = Run(MusicPlayer::CROSSFADE_SECONDS + 0.1f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(AudioSystem::Get().Core().ActiveVoiceCount(), 0) << "the voice stopped";
}
