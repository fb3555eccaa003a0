/*
 * Tests the mixing core by playing clips of a known constant level and reading the mixed samples
 * back as exact numbers. Clips made by one helper go into a core through a source id, another
 * helper renders the core block by block into interleaved stereo, and small readers pick out
 * single samples or count the ones that sound. Gains, lengths and start frames can then be checked
 * by plain arithmetic. The order of calls matters: what is set before the first render holds from
 * frame 0, while a change made between two renders may be ramped. The last test runs two cores
 * side by side to compare skipping with mixing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixingCore.h"

using namespace engine;

namespace {

// Output rate of each core here and the default rate of the clips, so at pitch 1 one clip frame
// becomes one output frame and lengths can be compared directly.
constexpr int RATE = 44100;

// A clip holding one level throughout, so every mixed frame shows the gain it got.
std::shared_ptr<AudioClip> Level(float value, int frames, int rate = RATE) {
    return AudioClip::Create("level", 1, rate,
                             std::vector<float>(static_cast<size_t>(frames), value));
}

// Mixes `frames` frames in blocks of `block`, as the audio system does frame by frame.
std::vector<float> Render(AudioMixingCore& core, int frames, int block = 512) {
    // Two floats per frame, left then right, starting at zero.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block) {
        // The last block is shortened to fit the buffer: 1000 frames in blocks of 512 are mixed as
        // 512 and then 488.
        core.Mix(out.data() + static_cast<size_t>(done) * 2, std::min(block, frames - done));
    }
    return out;
}

float Left(const std::vector<float>& s, int frame) {
    return s[static_cast<size_t>(frame) * 2];
}

// Looks at the left side only and returns -1 when all of it is silent. The comparison with zero is
// exact, so even the faintest sample counts as sound.
int FirstSounding(const std::vector<float>& s) {
    for (size_t i = 0; i < s.size() / 2; ++i) {
        if (s[i * 2] != 0.0f)
            return static_cast<int>(i);
    }
    return -1;
}
// Counts left samples that are not zero, wherever they lie. A gap in the sound lowers the count,
// and so would a waveform passing through zero, which is why callers use constant clips.
int SoundingFrames(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 0; i < s.size() / 2; ++i)
        n += s[i * 2] != 0.0f;
    return n;
}

}  // namespace

// Each expected value is clip level times source volume times group volume times master volume,
// and a source without a group skips the last two factors. A volume in a snapshot replaces the
// group's own: Music under "Half" gets 0.5, not 0.8 times 0.5, so that row gives 0.5 * 0.5 * 0.5 *
// 0.5 = 0.0625.
TEST(AudioMixingCore, GainIsSourceVolumeTimesGroupTimesSnapshot) {
    struct Case {
        const char* what;
        float sourceVolume;
        const char* group;  // nullptr: no group
        const char* snapshot;
        // Includes the 0.5 level of the clip itself, so full volume reads 0.5 here and not 1.
        float expected;
    };
    // Game mixer levels: Music 0.8 in "All", 0 in "SFX"; SFX 1 in "All"; Master 1 throughout;
    // the "Half" snapshot puts Master at 0.5 and Music at 0.5.
    const Case cases[] = {
        {"full volume, no group", 1.0f, nullptr, "All", 0.5f},
        {"half volume, no group", 0.5f, nullptr, "None", 0.25f},
        {"music group", 1.0f, "Music", "All", 0.5f * 0.8f},
        {"music group, quiet source", 0.25f, "Music", "All", 0.5f * 0.25f * 0.8f},
        {"music under half master", 0.5f, "Music", "Half", 0.5f * 0.5f * 0.5f * 0.5f},
        {"effects under half master", 1.0f, "SFX", "Half", 0.5f * 0.5f},
        {"music muted", 1.0f, "Music", "SFX", 0.0f},
        {"source volume clamps at 1", 3.0f, "SFX", "All", 0.5f},
    };
    for (const Case& c : cases) {
        auto mixer = AudioMixer::FromJson(nlohmann::json::parse(R"({
            "groups": [{"name": "Master"}, {"name": "Music", "volume": 0.8}, {"name": "SFX"}],
            "snapshots": [{"name": "All"},
                          {"name": "SFX", "volumes": {"Music": 0}},
                          {"name": "None", "volumes": {"Music": 0, "SFX": 0}},
                          {"name": "Half", "volumes": {"Master": 0.5, "Music": 0.5}}]})"),
                                          "Mixer", "test");
        // The switch is made before anything plays, so the first mixed frame is expected to have
        // the final gain with no ramp.
        mixer->FindSnapshot(c.snapshot)->TransitionTo(0);
        AudioMixingCore core(RATE);
        auto id = core.CreateSource();
        core.SetVolume(id, c.sourceVolume);
        if (c.group)
            core.SetOutputGroup(id, mixer->FindGroup(c.group));
        core.Play(id, Level(0.5f, 1000));
        auto out = Render(core, 1000);
        EXPECT_FLOAT_EQ(Left(out, 0), c.expected) << c.what;
        // Frame 999 is the last of the clip and lies in the second block, so the gain must also
        // hold across the block border.
        EXPECT_FLOAT_EQ(Left(out, 999), c.expected) << c.what;
        EXPECT_FLOAT_EQ(out[999 * 2 + 1], c.expected) << c.what << ": mono reaches both sides";
    }
}

// Expected length is clip frames times output rate over clip rate, divided by pitch. For the last
// row that is 1000 * 44100 / 22050 / 2 = 1000.
TEST(AudioMixingCore, PitchScalesDurationByResampling) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;
    };
    const Case cases[] = {
        {1.0f, RATE, 1000},  {2.0f, RATE, 500}, {0.5f, RATE, 2000},
        {1.0f, 22050, 2000},  // a 22050 Hz clip lasts twice as many 44100 Hz output frames
        {2.0f, 22050, 1000},
    };
    for (const Case& c : cases) {
        AudioMixingCore core(RATE);
        auto id = core.CreateSource();
        core.SetPitch(id, c.pitch);
        core.Play(id, Level(0.5f, 1000, c.clipRate));
        // The longest case sounds for 2000 frames, so 4000 leave room to see that the voice has
        // ended and stays silent.
        auto out = Render(core, 4000);
        EXPECT_EQ(SoundingFrames(out), c.expectedFrames) << "pitch " << c.pitch;
        EXPECT_EQ(FirstSounding(out), 0);
        EXPECT_FALSE(core.IsPlaying(id));
    }
}

TEST(AudioMixingCore, PitchRaisesFrequency) {
    // A 441 Hz sine played at pitch 2 crosses zero twice as often.
    std::vector<float> sine(RATE / 2);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = std::sin(2.0f * 3.14159265f * 441.0f * i / RATE);
    auto clip = AudioClip::Create("sine", 1, RATE, sine);
    for (float pitch : {1.0f, 2.0f}) {
        AudioMixingCore core(RATE);
        auto id = core.CreateSource();
        core.SetPitch(id, pitch);
        core.Play(id, clip);
        // An eighth of a second is 5512 frames. Even at pitch 2 this uses about 11024 of the
        // clip's 22050 frames, so the sine doesn't run out during the count.
        auto out = Render(core, RATE / 8);
        int crossings = 0;
        // Starts at 1 because each sample is compared with the one before it. A change of sign in
        // either direction counts, giving two crossings per period.
        for (int i = 1; i < RATE / 8; ++i)
            crossings += (Left(out, i) < 0) != (Left(out, i - 1) < 0);
        // The integer part 2 * 441 / 8 is 110, so 110 crossings are expected at pitch 1 and 220 at
        // pitch 2. The tolerance of 2 covers the part period at the end of the window.
        EXPECT_NEAR(crossings, 2 * 441 / 8 * pitch, 2) << "pitch " << pitch;
    }
}

TEST(AudioMixingCore, DelayedStartBeginsOnTheExactFrame) {
    // The delays are picked around the 512-frame block: 511 is the last frame of the first block,
    // 512 the first of the second, and 1234 falls inside the third. The start must not be rounded
    // to a block border.
    for (uint64_t delay : {0ull, 1ull, 511ull, 512ull, 1234ull, 5000ull}) {
        AudioMixingCore core(RATE);
        auto id = core.CreateSource();
        core.Play(id, Level(0.5f, 100), delay);
        EXPECT_TRUE(core.IsPlaying(id)) << "a scheduled sound counts as playing";
        // The latest sound runs from frame 5000 to 5099, so 6000 frames hold every case whole.
        auto out = Render(core, 6000, 512);
        EXPECT_EQ(FirstSounding(out), static_cast<int>(delay));
        EXPECT_EQ(SoundingFrames(out), 100) << "delay " << delay;
    }
}

// The source volume scales one-shots as well as the main voice. With it at 0.5, the main voice
// gives 0.25, the first one-shot 0.5 * 1.0 * 0.5 = 0.25 and the second 0.5 * 0.5 * 0.5 = 0.125.
TEST(AudioMixingCore, OneShotsOverlapEachOtherAndTheMainVoice) {
    AudioMixingCore core(RATE);
    auto id = core.CreateSource();
    core.SetVolume(id, 0.5f);
    core.Play(id, Level(0.5f, 3000));
    core.PlayOneShot(id, Level(0.5f, 1000), 1.0f);
    auto first = Render(core, 512);
    core.PlayOneShot(id, Level(0.5f, 1000), 0.5f);
    auto second = Render(core, 2048);
    EXPECT_FLOAT_EQ(Left(first, 0), 0.25f + 0.25f);
    EXPECT_FLOAT_EQ(Left(second, 0), 0.25f + 0.25f + 0.125f) << "three voices at once";
    // The second buffer starts 512 frames into the run, so index 488 is frame 1000 overall, the
    // first one after the opening one-shot's 1000 frames.
    EXPECT_FLOAT_EQ(Left(second, 1000 - 512), 0.25f + 0.125f) << "first one-shot ended";
    // This one-shot began with the second buffer, so its own end is simply index 1000.
    EXPECT_FLOAT_EQ(Left(second, 1000), 0.25f) << "second one-shot ended";
    // 2560 frames have been mixed and the main clip has 3000, so it is the one voice left.
    EXPECT_EQ(core.ActiveVoiceCount(), 1);

    // Stop takes the one-shots with it.
    core.PlayOneShot(id, Level(0.5f, 1000));
    core.Stop(id);
    EXPECT_FALSE(core.IsPlaying(id));
    EXPECT_EQ(SoundingFrames(Render(core, 1000)), 0);
}

TEST(AudioMixingCore, SnapshotSwitchSilencesMusicOnly) {
    // The JSON lists no groups, yet Music and SFX are found by name. The sum 0.25 + 0.125 expected
    // before the switch shows both at full volume.
    auto sfxOnly = AudioMixer::FromJson(nlohmann::json::parse(R"({"snapshots": [
        {"name": "All"}, {"name": "SFX", "volumes": {"Music": 0}}]})"),
                                        "Game", "test");
    AudioMixingCore core(RATE);
    auto music = core.CreateSource();
    auto sfx = core.CreateSource();
    core.SetOutputGroup(music, sfxOnly->FindGroup("Music"));
    core.SetOutputGroup(sfx, sfxOnly->FindGroup("SFX"));
    // The music clip is just 700 frames long and has to loop to last through the 3072 frames
    // rendered. The effect's 20000 frames are enough without looping.
    core.SetLoop(music, true);
    core.Play(music, Level(0.25f, 700));
    core.Play(sfx, Level(0.125f, 20000));
    auto before = Render(core, 1024);
    EXPECT_FLOAT_EQ(Left(before, 1000), 0.375f);

    sfxOnly->FindSnapshot("SFX")->TransitionTo(0);
    auto after = Render(core, 2048);
    // The change is ramped over a few milliseconds so it does not click, then music is gone.
    for (int i = 1; i < 2048; ++i) {
        // A hard cut would show as one step of 0.25. The limit of 0.25 / 200 = 0.00125 means an
        // even ramp has to be spread over at least 200 frames.
        EXPECT_LE(std::fabs(Left(after, i) - Left(after, i - 1)), 0.25f / 200) << "frame " << i;
    }
    // By this frame the ramp must have finished, leaving the effect alone at its unchanged 0.125.
    EXPECT_FLOAT_EQ(Left(after, AudioMixingCore::DECLICK_FRAMES), 0.125f);
    EXPECT_FLOAT_EQ(Left(after, 2047), 0.125f);
    EXPECT_TRUE(core.IsPlaying(music)) << "muted music keeps its place";
}

TEST(AudioMixingCore, LoopingPauseAndStop) {
    AudioMixingCore core(RATE);
    auto id = core.CreateSource();
    core.SetLoop(id, true);
    core.Play(id, Level(0.5f, 300));
    EXPECT_EQ(SoundingFrames(Render(core, 3000)), 3000) << "a loop runs on";
    EXPECT_TRUE(core.IsPlaying(id));
    // 3000 frames are exactly ten loops, so the expected time is 0: playback time is the position
    // within the clip, not the time since Play.
    EXPECT_NEAR(core.PlaybackTime(id), (3000 % 300) / double(RATE), 1e-9);

    core.Pause(id);
    EXPECT_FALSE(core.IsPlaying(id));
    EXPECT_TRUE(core.IsPaused(id));
    // Pausing silences the output and holds the position, although the core goes on mixing.
    EXPECT_EQ(SoundingFrames(Render(core, 1000)), 0);
    core.UnPause(id);
    EXPECT_EQ(SoundingFrames(Render(core, 1000)), 1000);

    core.SetLoop(id, false);  // read live: the clip ends at its next end
    // After 3000 and then 1000 frames the loop stands at frame 100 of 300, so about 200 frames are
    // left to hear. The check allows up to one full clip.
    auto tail = Render(core, 1000);
    EXPECT_LE(SoundingFrames(tail), 300);
    EXPECT_FALSE(core.IsPlaying(id));

    // Play while paused starts over and resumes.
    core.Play(id, Level(0.5f, 300));
    core.Pause(id);
    // Looping is still off from above. A count of exactly 300 below shows that the new play
    // replaced the paused one and did not add to it.
    core.Play(id, Level(0.5f, 300));
    EXPECT_TRUE(core.IsPlaying(id));
    EXPECT_EQ(SoundingFrames(Render(core, 1000)), 300);
}

TEST(AudioMixingCore, StereoClipsKeepTheirSides) {
    // Two frames, interleaved left then right. The sides differ in sign and size, so swapping or
    // blending them would change both values.
    auto clip = AudioClip::Create("stereo", 2, RATE, {0.5f, -0.25f, 0.5f, -0.25f});
    AudioMixingCore core(RATE);
    auto id = core.CreateSource();
    core.Play(id, clip);
    std::vector<float> out(4);
    core.Mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST(AudioMixingCore, TemporarySourcesGoAwayWhenSilent) {
    AudioMixingCore core(RATE);
    // The argument makes the source temporary: the core removes it by itself once it has no more
    // to play.
    auto id = core.CreateSource(true);
    core.Play(id, Level(0.5f, 600));
    Render(core, 512);
    EXPECT_TRUE(core.SourceExists(id));
    // The first block uses 512 of the 600 frames. The remaining 88 end inside this one, and the
    // source is gone when the call returns.
    Render(core, 512);
    EXPECT_FALSE(core.SourceExists(id));
    // Calls on a source that is gone are ignored.
    core.Play(id, Level(0.5f, 10));
    EXPECT_FALSE(core.IsPlaying(id));
    EXPECT_EQ(core.ActiveVoiceCount(), 0);
}

// The music starts first and is therefore the oldest voice of all. It survives because one-shots
// are cut before it, so age alone does not decide.
TEST(AudioMixingCore, TooManyVoicesCutTheOldestOneShotNotTheMusic) {
    AudioMixingCore core(RATE);
    auto music = core.CreateSource();
    core.Play(music, Level(0.5f, 10000));
    auto sfx = core.CreateSource();
    // With the music this asks for six voices more than the limit. Nothing is mixed in between, so
    // voices can only go by being cut.
    for (int i = 0; i < AudioMixingCore::MAX_VOICES + 5; ++i)
        core.PlayOneShot(sfx, Level(0.01f, 10000));
    EXPECT_EQ(core.ActiveVoiceCount(), AudioMixingCore::MAX_VOICES);
    // Stopping the effects source removes its remaining one-shots, which leaves the music as the
    // one active voice.
    core.Stop(sfx);
    EXPECT_TRUE(core.IsPlaying(music));
    EXPECT_EQ(core.ActiveVoiceCount(), 1);
}

TEST(AudioMixingCore, ZeroLengthClipEndsAtOnce) {
    AudioMixingCore core(RATE);
    auto id = core.CreateSource();
    core.Play(id, AudioClip::Create("empty", 1, RATE, {}));
    EXPECT_EQ(SoundingFrames(Render(core, 100)), 0);
    EXPECT_FALSE(core.IsPlaying(id));
}

TEST(AudioMixingCore, PanBalancesTheTwoSpeakers) {
    struct Case {
        float pan;
        float left, right;
    };
    // A balance: centred sounds keep their full level in both speakers.
    for (Case c : {Case{-1.0f, 0.5f, 0.0f}, Case{-0.5f, 0.5f, 0.25f}, Case{0.0f, 0.5f, 0.5f},
                   Case{0.5f, 0.25f, 0.5f}, Case{1.0f, 0.0f, 0.5f}, Case{3.0f, 0.0f, 0.5f}}) {
        SCOPED_TRACE(c.pan);
        AudioMixingCore core(RATE);
        auto id = core.CreateSource();
        core.SetPan(id, c.pan);
        core.Play(id, Level(0.5f, 1000));
        std::vector<float> out = Render(core, 100);
        // Indexes 100 and 101 are the left and right samples of frame 50.
        EXPECT_FLOAT_EQ(out[100], c.left);
        EXPECT_FLOAT_EQ(out[101], c.right);
    }
}

TEST(AudioMixingCore, APanChangeIsRampedNotStepped) {
    AudioMixingCore core(RATE);
    auto id = core.CreateSource();
    core.Play(id, Level(1.0f, 10000));
    // The voice has to be sounding at centre before the pan changes, otherwise there would be no
    // old gain to ramp from.
    Render(core, 100);
    core.SetPan(id, 1.0f);
    std::vector<float> out = Render(core, AudioMixingCore::DECLICK_FRAMES * 2);
    // The first step is measured from 1.0, the level the previous render ended on, because that
    // buffer isn't kept.
    float biggestStep = 1.0f - out[0];
    for (int i = 1; i < AudioMixingCore::DECLICK_FRAMES * 2; ++i)
        biggestStep = std::max(biggestStep, std::fabs(out[size_t(i) * 2] - out[size_t(i - 1) * 2]));
    // An even ramp from 1 to 0 moves by 1 / DECLICK_FRAMES per frame. Twice that leaves room for
    // rounding but still rules out a jump.
    EXPECT_LT(biggestStep, 2.0f / AudioMixingCore::DECLICK_FRAMES);
    EXPECT_FLOAT_EQ(out[size_t(AudioMixingCore::DECLICK_FRAMES) * 2], 0.0f) << "left now silent";
}

TEST(AudioMixingCore, SkippingAdvancesVoicesExactlyAsMixing) {
    // Each case sets up a core and may change it before a given block; one core mixes, its twin
    // only skips, and afterwards both mix so the samples show any drift in position or gain.
    struct Case {
        const char* what;
        void (*setUp)(AudioMixingCore&, AudioMixingCore::SourceId);
        void (*beforeBlock)(AudioMixingCore&, AudioMixingCore::SourceId, int block);
    };
    // The plus turns the lambda into a plain function pointer, the type the case table stores.
    auto nothing = +[](AudioMixingCore&, AudioMixingCore::SourceId, int) {};
    const Case cases[] = {
        {"a one-shot ending mid-block frees its temporary source",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) { c.Play(id, Level(0.5f, 5000)); },
         nothing},
        {"an odd pitch on a clip at half the rate",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             // With the clip at half rate each output frame moves 0.43655 clip frames, so the
             // position is nearly always fractional. The clip ends after about 20600 output
             // frames, still within the skipped part.
             c.SetPitch(id, 0.8731f);
             c.Play(id, Level(0.5f, 9001, RATE / 2));
         },
         nothing},
        {"music looping several times a block, then told to stop looping",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             c.SetLoop(id, true);
             c.SetPitch(id, 1.37f);
             // A block of 735 output frames covers about 1007 clip frames, which wraps a clip of
             // 311 frames three times or more.
             c.Play(id, Level(0.25f, 311));
         },
         [](AudioMixingCore& c, AudioMixingCore::SourceId id, int block) {
             // Block 30 is still being skipped, so the skipping core must pick up the change and
             // end the voice on its own.
             if (block == 30)
                 c.SetLoop(id, false);
         }},
        {"a one-frame loop at the highest pitch wraps every frame",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             c.SetLoop(id, true);
             c.SetPitch(id, AudioMixingCore::MAX_PITCH);
             c.Play(id, Level(0.25f, 1));
         },
         nothing},
        {"a delayed start at a high pitch",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             c.SetPitch(id, 1.9f);
             c.Play(id, Level(0.5f, 20000), 1000);
         },
         nothing},
        {"pan and volume ramps cut off by the skip's end",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             c.SetLoop(id, true);
             c.Play(id, Level(0.5f, 44100));
         },
         [](AudioMixingCore& c, AudioMixingCore::SourceId id, int block) {
             // Block 39 is the last one skipped. The gains it leaves behind feed straight into the
             // first compared block, so a ramp that Skip failed to advance would show there.
             if (block == 39) {
                 c.SetPan(id, -0.6f);
                 c.SetVolume(id, 0.3f);
             }
         }},
        {"one-shots started along the way, some overlapping",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) { c.SetPitch(id, 1.13f); },
         [](AudioMixingCore& c, AudioMixingCore::SourceId id, int block) {
             if (block % 3 == 0)
                 c.PlayOneShot(id, Level(0.1f, 1500 + 97 * block), 0.5f);
         }},
        {"a voice at pitch 0 holds still",
         [](AudioMixingCore& c, AudioMixingCore::SourceId id) {
             c.SetPitch(id, 0.0f);
             // The clip has just 100 frames, but a voice that does not move never reaches its end.
             c.Play(id, Level(0.5f, 100));
         },
         nothing},
    };
    // The 40 skipped blocks make 29410 frames and the 12 heard ones 8823.
    constexpr int SKIPPED = 40, HEARD = 12;
    for (const Case& c : cases) {
        AudioMixingCore mixed(RATE), skipped(RATE);
        const auto id = mixed.CreateSource(true);
        // One id is used for both cores, so they have to hand out the same one. Stopping here
        // avoids comparing unrelated sources.
        ASSERT_EQ(skipped.CreateSource(true), id);
        c.setUp(mixed, id);
        c.setUp(skipped, id);
        std::vector<float> out(2 * 2048), twin(2 * 2048);
        for (int block = 0; block < SKIPPED + HEARD; ++block) {
            c.beforeBlock(mixed, id, block);
            c.beforeBlock(skipped, id, block);
            const int frames = block % 4 == 3 ? 736 : 735;  // 60 frames a second at 44.1 kHz
            mixed.Mix(out.data(), frames);
            if (block < SKIPPED) {
                skipped.Skip(frames);
            } else {
                skipped.Mix(twin.data(), frames);
                // Exact equality is intended. A tolerance would hide small rounding differences in
                // position or gain that grow over a longer skip.
                for (int i = 0; i < 2 * frames; ++i)
                    ASSERT_EQ(out[size_t(i)], twin[size_t(i)])
                        << c.what << ": block " << block << ", sample " << i;
            }
            // The state is compared after the skipped blocks too, so a voice must end, and its
            // source go, in the same block on both sides.
            ASSERT_EQ(mixed.IsPlaying(id), skipped.IsPlaying(id)) << c.what << ", block " << block;
            ASSERT_EQ(mixed.PlaybackTime(id), skipped.PlaybackTime(id))
                << c.what << ", block " << block;
            ASSERT_EQ(mixed.ActiveVoiceCount(), skipped.ActiveVoiceCount())
                << c.what << ", block " << block;
            ASSERT_EQ(mixed.SourceExists(id), skipped.SourceExists(id))
                << c.what << ", block " << block;
        }
        // Skipped frames count towards the core's clock just as mixed ones do.
        EXPECT_EQ(mixed.MixedFrames(), skipped.MixedFrames()) << c.what;
    }
}
