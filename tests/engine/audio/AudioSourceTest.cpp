/*
 * Tests the audio source component from the outside, by running engine frames and reading the
 * samples that reach the output. The fixture puts a capturing backend into the shared audio system
 * and gives the old one back afterwards. Sources are set up on an inactive object, switched on,
 * and then played while frames run. Each frame of 1/60 s adds a fixed number of samples to the
 * capture, so times can be checked as sample positions. Clearing the capture between steps makes
 * positions count from zero again.
 */
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "LoadedAsset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Integer division; the tests rely on each engine frame adding exactly this many output frames.
constexpr int FRAME = AudioSystem::OUTPUT_FREQUENCY / 60;  // output frames per 1/60 s frame

// Length is given in seconds and cut down to whole samples at the output rate, so no resampling
// takes place at pitch 1.
std::shared_ptr<AudioClip> Level(float value, float seconds) {
    return AudioClip::Create(
        "level", 1, AudioSystem::OUTPUT_FREQUENCY,
        std::vector<float>(size_t(seconds * AudioSystem::OUTPUT_FREQUENCY), value));
}

// The audio system is shared by the whole process, so the backend swapped in for a test must be
// swapped out again or later tests would go on writing to it.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto capture = std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, true);
        // The raw pointer is taken before ownership moves to the audio system. It can be used only
        // while that backend stays installed, which is until TearDown.
        m_capture = capture.get();
        m_previous = AudioSystem::Get().SetBackend(std::move(capture));
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioSystem::Get().SetBackend(std::move(m_previous));
    }
    // Frames count from the last Clear of the capture, not from the start of the test.
    float Left(int frame) const { return m_capture->Samples()[size_t(frame) * 2]; }
    // Returns -1 when the left side of the whole capture is silent.
    int FirstSounding() const {
        for (int i = 0; i < m_capture->FrameCount(); ++i)
            if (Left(i) != 0.0f)
                return i;
        return -1;
    }
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(false);  // set the fields before Awake, as a scene file does
        auto* source = go->AddComponent<AudioSource>();
        source->m_clip = std::move(clip);
        // Written in both cases because a source plays on awake unless told otherwise, as the
        // music object in the scene test does.
        source->m_playOnAwake = playOnAwake;
        // Activation lets the component awake with its fields in place. With playOnAwake set, the
        // sound starts here, before the caller has the pointer.
        go->SetActive(true);
        return source;
    }

    BufferAudioBackend* m_capture = nullptr;
    std::unique_ptr<AudioBackend> m_previous;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysThroughItsGroupAsTheFramesRun) {
    auto music = MustLoad(AudioMixerGroup::LoadAsset("audio/GameMixer.json#Music"));
    ASSERT_TRUE(music);
    AudioSource* source = MakeSource(Level(0.5f, 0.1f));
    source->SetOutputAudioMixerGroup(music);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    ASSERT_EQ(m_capture->FrameCount(), FRAME);
    // Clip level, source volume and the Music group's 0.8 multiply to 0.2, from the very first
    // sample.
    EXPECT_FLOAT_EQ(Left(0), 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(Left(FRAME - 1), 0.5f * 0.5f * 0.8f);
    // The clip lasts 0.1 s, which is six frames. This makes five, about 0.083 s, so the next frame
    // is the one that ends it.
    Frames(4);
    EXPECT_TRUE(source->IsPlaying()) << "0.1 s is not over after 5 frames of 1/60 s";
    Frames(1);
    EXPECT_FALSE(source->IsPlaying()) << "it ends with the sixth";
}

TEST_F(AudioSourceTest, SceneFileWiresClipGroupAndPlayOnAwake) {
    Scene* scene = SceneManager::CreateScene("Sounds");
    // Music leaves out m_playOnAwake and so starts on load, while the effect turns it off and
    // waits to be called.
    LoadSceneDocument(nlohmann::json::parse(R"({"objects": [
        {"id": "music", "name": "Music", "components": [{"type": "AudioSource",
            "m_clip": "audio/music_main.wav", "m_loop": true,
            "m_outputAudioMixerGroup": "audio/GameMixer.json#Music"}]},
        {"id": "fx", "name": "Effects", "components": [{"type": "AudioSource",
            "m_clip": "audio/explosion.wav", "m_playOnAwake": false,
            "m_outputAudioMixerGroup": "audio/GameMixer.json#SFX"}]}]})"),
                      "scenes/Sounds.json", *scene);
    auto* music = scene->RootObjects()[0]->GetComponent<AudioSource>();
    auto* fx = scene->RootObjects()[1]->GetComponent<AudioSource>();
    ASSERT_TRUE(music && fx);
    EXPECT_EQ(music->Clip()->AssetPath(), "audio/music_main.wav");
    EXPECT_EQ(music->OutputAudioMixerGroup()->Path(), "Master/Music");
    EXPECT_TRUE(music->IsPlaying()) << "play on awake";
    EXPECT_FALSE(fx->IsPlaying());
    // Compares pointers, not contents: loading the same path again must give the very same clip
    // object.
    EXPECT_EQ(fx->Clip(), MustLoad(AudioClip::LoadAsset("audio/explosion.wav")))
        << "one clip is decoded once and shared";

    // A button wired in data calls Play by name.
    EXPECT_TRUE(InvokeMethod(fx, "Play"));
    EXPECT_TRUE(fx->IsPlaying());
    Frames(1);
    EXPECT_NE(FirstSounding(), -1);
}

TEST_F(AudioSourceTest, BrokenAudioFieldsNameTheFileAndField) {
    struct Case {
        const char* field;
        const char* value;
        // Text that the error must contain besides the scene's path and the field name, both of
        // which are checked for each row.
        const char* message;
    };
    const Case cases[] = {
        {"m_clip", "audio/missing.wav", "m_clip"},
        {"m_outputAudioMixerGroup", "audio/GameMixer.json#Radio", "has no group \"Radio\""},
        {"m_outputAudioMixerGroup", "audio/GameMixer.json", "mixer.json#Name"},
        {"m_outputAudioMixerGroup", "audio/NoMixer.json#Music", "NoMixer.json"},
    };
    for (const Case& c : cases) {
        Scene* scene = SceneManager::CreateScene("Broken");
        // A brace list of pairs that begin with a string becomes a JSON object. The extra braces
        // around it make the one-element arrays for the objects and their components.
        nlohmann::json doc = {
            {"objects",
             {{{"name", "Speaker"},
               {"components", {{{"type", "AudioSource"}, {c.field, c.value}}}}}}}};
        try {
            LoadSceneDocument(doc, "scenes/Broken.json", *scene);
            // Reached only if the broken scene loads. It records a failure without leaving the
            // loop, so the other rows still run.
            ADD_FAILURE() << c.value << " loaded";
        } catch (const SceneLoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("scenes/Broken.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(AudioSourceTest, SnapshotFromTheAssetSilencesMusicOnly) {
    auto musicSource = MakeSource(Level(0.25f, 2.0f));
    auto sfxSource = MakeSource(Level(0.125f, 2.0f));
    musicSource->SetOutputAudioMixerGroup(
        MustLoad(AudioMixerGroup::LoadAsset("audio/GameMixer.json#Music")));
    sfxSource->SetOutputAudioMixerGroup(
        MustLoad(AudioMixerGroup::LoadAsset("audio/GameMixer.json#SFX")));
    musicSource->Play();
    sfxSource->Play();
    Frames(1);
    // Music gives 0.25 * 0.8 = 0.2 and the effect 0.125, together 0.325.
    EXPECT_FLOAT_EQ(Left(FRAME - 1), 0.25f * 0.8f + 0.125f);

    // Found by asset path, the snapshot must belong to the same mixer object as the groups above,
    // or switching it would not reach the sources.
    MustLoad(AudioMixerSnapshot::LoadAsset("audio/GameMixer.json#SFX"))->TransitionTo(0.0f);
    m_capture->Clear();
    Frames(1);
    // The last sample of the frame is read so that the short ramp after the switch has run out.
    EXPECT_FLOAT_EQ(Left(FRAME - 1), 0.125f);

    // Back to everything over half a second: halfway there after 15 frames.
    MustLoad(AudioMixerSnapshot::LoadAsset("audio/GameMixer.json#All"))->TransitionTo(0.5f);
    m_capture->Clear();
    Frames(15);
    // 15 frames are 0.25 s of the 0.5 s transition, so Music stands at 0.4 on its way from 0 to
    // 0.8. The sum is 0.25 * 0.4 + 0.125 = 0.225.
    EXPECT_NEAR(Left(m_capture->FrameCount() - 1), 0.5f * 0.25f * 0.8f + 0.125f, 1e-4f);
}

TEST_F(AudioSourceTest, DelayedPlayStartsOnTheRightSample) {
    AudioSource* source = MakeSource(Level(0.5f, 0.1f));
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // Half a second covers both the 0.25 s wait and the 0.1 s clip, so the source is free again
    // for the second part.
    Frames(30);
    EXPECT_EQ(FirstSounding(), AudioSystem::OUTPUT_FREQUENCY / 4);

    m_capture->Clear();
    // This delay is in samples, not seconds. It is longer than one frame's output, so the start
    // has to carry over into the second frame.
    source->Play(1000);
    Frames(2);
    EXPECT_EQ(FirstSounding(), 1000);
}

TEST_F(AudioSourceTest, OneShotsOverlayAndStopWithTheSource) {
    // One-shots bring their own clips, so a source without a clip can still play them.
    AudioSource* source = MakeSource(nullptr);
    source->SetVolume(0.5f);
    source->PlayOneShot(Level(0.5f, 1.0f), 1.0f);
    source->PlayOneShot(Level(0.5f, 1.0f), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Left(0), 0.25f + 0.125f);
    // One-shots alone are enough for the source to count as playing.
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    m_capture->Clear();
    Frames(1);
    EXPECT_EQ(FirstSounding(), -1);
}

TEST_F(AudioSourceTest, DisabledSourcesAreSilent) {
    AudioSource* source = MakeSource(Level(0.5f, 1.0f), true);
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "switching the object off stops its sound";
    {
        // The capture has its own scope so that it counts just these two calls, each of which must
        // warn once and start nothing.
        LogCapture log;
        source->Play();
        source->PlayOneShot(Level(0.5f, 1.0f));
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
        EXPECT_TRUE(log.Contains("disabled or inactive audio source"));
    }
    Frames(1);
    EXPECT_EQ(FirstSounding(), -1);
    source->GetGameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake plays again when enabled";
}

TEST_F(AudioSourceTest, FieldsWrittenDirectlyTakeEffectNextFrame) {
    AudioSource* source = MakeSource(Level(0.5f, 1.0f));
    source->Play();
    // Skips SetVolume and comes after Play, yet sample 0 already has 0.5 * 0.5 = 0.25, so the
    // component must hand its fields to the core before the frame is mixed.
    source->m_volume = 0.5f;  // as an animation curve bound to the field would
    Frames(1);
    EXPECT_FLOAT_EQ(Left(0), 0.25f);
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseResumes) {
    AudioSource* source = MakeSource(Level(0.5f, 1.0f));
    source->Play();
    Frames(6);
    float at = source->Time();
    // Six frames are 0.1 s. The tolerance of a millisecond allows for the position being stored in
    // samples.
    EXPECT_NEAR(at, 0.1f, 1e-3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(6);
    EXPECT_FLOAT_EQ(source->Time(), at);
    source->UnPause();
    Frames(6);
    // Twelve of the eighteen frames were played, hence 0.2 s. Had the pause counted, it would be
    // 0.3 s.
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporarySource) {
    AudioMixingCore& core = AudioSystem::Get().Core();
    // Compared with a starting count, so sources that already exist in the shared core do not
    // matter.
    int before = core.SourceCount();
    AudioSource::PlayClipAtPoint(Level(0.5f, 0.05f), Vector3(0, 0, 0));
    EXPECT_EQ(core.SourceCount(), before + 1);
    Frames(1);
    EXPECT_FLOAT_EQ(Left(0), 0.5f) << "full volume, past every group";
    // The clip lasts three frames and four have run by now, so it is certain to have ended.
    Frames(3);
    EXPECT_EQ(core.SourceCount(), before) << "gone once the clip ended";
    // A null clip must not leave behind a source that has nothing to play and so no end to remove
    // it.
    AudioSource::PlayClipAtPoint(nullptr, Vector3(0, 0, 0));
    EXPECT_EQ(core.SourceCount(), before);
}
