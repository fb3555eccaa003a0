/*
 * Checks the audio manager through the Tobrin and Umbrella calls and directly on its channels,
 * with a buffer backend in place of the usual one. Each test calls Start, which wires an
 * AudioInterface over a small mixer into a Bootstrap and takes the manager from it; the last test
 * builds a Bootstrap without the interface. Frames moves time on at 60 frames a second, so fades
 * and clip lengths are counted in frames. Switch settings go through the save data, which Restart
 * keeps while the engine and the mixer start anew.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/scene/Scene.h"
#include "game/core/Bootstrap.h"
#include "game/services/Tobrin.h"
#include "game/services/audio/AudioAccess.h"
#include "game/services/audio/AudioChannel.h"
#include "game/services/audio/AudioInterface.h"
#include "game/services/audio/AudioManager.h"

using namespace engine;
using TBAudio::AudioChannel;
using TBAudio::AudioClipReference;
using TBAudio::AudioManager;
using TBAudio::Interface::AudioInterface;
using TBCore::Bootstrap;
using TBCore::Umbrella;

namespace {

std::shared_ptr<AudioMixer> MakeMixer() {
    // A snapshot lists just the groups it sets: MusicOnly puts SFX at 0, None puts both at 0 and
    // All lists nothing. The order of the groups matters too, since the channel indices 0, 1 and 2
    // follow it.
    auto json = nlohmann::json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
        "snapshots": [{"name": "All", "volumes": {}}, {"name": "None", "volumes": {"Music": 0, "SFX": 0}},
                      {"name": "MusicOnly", "volumes": {"SFX": 0}}, {"name": "SfxOnly", "volumes": {"Music": 0}}],
        "startSnapshot": "All"})");
    return AudioMixer::FromJson(json, "TestMixer", "test");
}

AudioClipReference Clip(float seconds, float volume = 1.0f) {
    // The length is exact to one sample because the tests count frames against it: 2.0 seconds
    // gives twice OUTPUT_FREQUENCY mono samples, all 0.5.
    int frames = int(seconds * AudioSystem::OUTPUT_FREQUENCY);
    return {AudioClip::Create("tone", 1, AudioSystem::OUTPUT_FREQUENCY,
                              std::vector<float>(size_t(frames), 0.5f)),
            volume};
}

class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The previous backend is kept so that TearDown can put it back; the audio system is
        // shared by the whole process and would otherwise carry the test backend into later tests.
        m_previousBackend = AudioSystem::Get().SetBackend(
            std::make_unique<BufferAudioBackend>(AudioSystem::OUTPUT_FREQUENCY, false));
        m_mixer = MakeMixer();
    }
    void TearDown() override {
        // The base teardown runs first, while the test backend is still installed, and the swap
        // comes after it.
        ServicesTest::TearDown();
        AudioSystem::Get().SetBackend(std::move(m_previousBackend));
    }
    /// A first scene whose bootstrap has an audio interface over the test mixer.
    void Start() {
        GameObject* go = GameObject::Create("Bootstrap");
        // The object stays inactive while its components are filled in, so that activation finds
        // the interface with its mixer and snapshots already set. The manager can be fetched only
        // after that.
        go->SetActive(false);
        auto* audio = go->AddComponent<AudioInterface>();
        audio->m_audioMixer = m_mixer;
        audio->m_allSnapshot = m_mixer->FindSnapshot("All");
        audio->m_noneSnapshot = m_mixer->FindSnapshot("None");
        audio->m_musicSnapshot = m_mixer->FindSnapshot("MusicOnly");
        audio->m_sfxSnapshot = m_mixer->FindSnapshot("SfxOnly");
        auto* bootstrap = go->AddComponent<Bootstrap>();
        bootstrap->m_audioInterface = Ref<AudioInterface>(audio);
        go->SetActive(true);
        m_manager = Bootstrap::Instance()->GetAudioManager();
        ASSERT_NE(m_manager, nullptr);
    }
    /// Simulates a restart of the game on the same saved data.
    void Restart() {
        Tobrin::Save();
        Engine::Get().Reset();
        // A new mixer begins in its start snapshot All, so any other snapshot seen after a restart
        // must come from the saved switches and not from leftover mixer state.
        m_mixer = MakeMixer();
        Start();
    }
    std::string Snapshot() const { return m_mixer->TargetSnapshot().Name(); }

    std::unique_ptr<AudioBackend> m_previousBackend;
    std::shared_ptr<AudioMixer> m_mixer;
    AudioManager* m_manager = nullptr;
};

}  // namespace

TEST_F(AudioTest, OneChannelPerMixerGroupNamedAfterIt) {
    Start();
    ASSERT_EQ(m_manager->ChannelCount(), 3);
    // A channel's name is the group name, the word Channel and the group's index in the mixer.
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    for (int i = 0; i < 3; ++i) {
        AudioChannel* channel = m_manager->GetChannel(i);
        EXPECT_EQ(channel->Name(), names[i]);
        EXPECT_TRUE(channel->GetGameObject()->GetScene()->IsPersistent());
        EXPECT_EQ(channel->GetAudioSource()->OutputAudioMixerGroup(), m_mixer->Group(i));
    }
}

TEST_F(AudioTest, TheTwoSwitchesChooseTheFourSnapshotsAndPersist) {
    Start();
    EXPECT_EQ(Snapshot(), "All");
    struct Case {
        bool music, sfx;
        const char* snapshot;
    };
    // Each case starts from the switches the one before left, and the snapshot is compared after
    // both calls. From music only to sounds only, for example, both switches are off for a moment.
    for (const Case& c : {Case{true, false, "MusicOnly"}, Case{false, true, "SfxOnly"},
                          Case{false, false, "None"}, Case{true, true, "All"}}) {
        Umbrella::Instance().Audio()->SetMusicEnabled(c.music);
        Umbrella::Instance().Audio()->SetSFXEnabled(c.sfx);
        EXPECT_EQ(Snapshot(), c.snapshot);
        // The default passed is the opposite of the expected value, so a key that was never stored
        // fails the check instead of passing by luck.
        EXPECT_EQ(Tobrin::GetBool("MUSIC_ENABLED", !c.music), c.music);
        EXPECT_EQ(Tobrin::GetBool("SFX_ENABLED", !c.sfx), c.sfx);
    }

    // Both saved off: the next start selects the none snapshot; music on selects
    // music only.
    m_manager->SetMusicEnabled(false);
    m_manager->SetSFXEnabled(false);
    Restart();
    EXPECT_FALSE(m_manager->MusicEnabled());
    EXPECT_FALSE(m_manager->SFXEnabled());
    EXPECT_EQ(Snapshot(), "None");
    // SetMusicEnable acts like SetMusicEnabled here: it selects the snapshot and stores the
    // switch. Sounds are still off from the saved data, hence music only and not All.
    m_manager->SetMusicEnable(true);
    EXPECT_EQ(Snapshot(), "MusicOnly");
    EXPECT_TRUE(Tobrin::GetBool("MUSIC_ENABLED", false));
}

TEST_F(AudioTest, ABusyChannelKeepsItsSoundUnlessForced) {
    Start();
    AudioClipReference first = Clip(2.0f), second = Clip(1.0f);
    Tobrin::PlayMusic(first);
    AudioSource* music = m_manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    ASSERT_TRUE(music->IsPlaying());
    // The third argument decides what happens on a busy channel: with false the first clip stays,
    // with true the second replaces it.
    Tobrin::PlayMusic(second, 0, false);
    EXPECT_EQ(music->Clip(), first.audioClip);
    Tobrin::PlayMusic(second, 0, true);
    EXPECT_EQ(music->Clip(), second.audioClip);
}

TEST_F(AudioTest, VolumesAndPitchOfPlaysAndOneShots) {
    Start();
    AudioChannel* sfx = m_manager->GetChannel(AudioManager::CHANNEL_SFX);
    sfx->SetVolume(0.5f);
    Tobrin::PlaySFX(Clip(0.5f, 0.8f), 0, true, true, {}, AudioManager::CHANNEL_SFX, 1.5f);
    AudioSource* source = sfx->GetAudioSource();
    // The source volume is the channel volume times the clip's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Loop());
    // A one-shot goes through the channel's own source, so its pitch of 0.75 replaces the 1.5 set
    // by the looping sound, while its 0.5 volume does not reach the source.
    Tobrin::PlayOneShotSFX(Clip(0.1f), 0.5f, AudioManager::CHANNEL_SFX, 0.75f);
    EXPECT_FLOAT_EQ(source->Pitch(), 0.75f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f) << "one-shots leave the source volume alone";
}

TEST_F(AudioTest, InvalidChannelsPlayOnceAtTheOriginAndStopDoesNothing) {
    Start();
    const int sourcesBefore = AudioSystem::Get().Core().SourceCount();
    Tobrin::PlaySFX(Clip(0.2f), 0, true, false, {}, -1);
    // ChannelCount() is 3 here, the first index past the end, which checks the upper bound
    // exactly; -1 and 99 lie further out.
    Tobrin::PlaySFX(Clip(0.2f), 0, true, false, {}, m_manager->ChannelCount());
    Tobrin::PlayOneShotSFX(Clip(0.2f), 1.0f, 99);
    // One new source for each of the three calls shows that the sounds were played outside the
    // channels, whose own sources stay idle.
    EXPECT_EQ(AudioSystem::Get().Core().SourceCount(), sourcesBefore + 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_manager->GetAudioSourceForChannel(i)->IsPlaying());
    Umbrella::Instance().Audio()->Stop(-1);
    Umbrella::Instance().Audio()->Stop(7);
    Tobrin::PlaySFX(AudioClipReference{}, 0, true, false, {},
                    -1);  // no clip: nothing
    EXPECT_EQ(AudioSystem::Get().Core().SourceCount(), sourcesBefore + 3);
}

TEST_F(AudioTest, TheEndOfClipCallbackComesAfterTheClipLengthEvenWhenStopped) {
    Start();
    int calls = 0;
    Tobrin::PlaySFX(Clip(2.0f), 0, true, false, [&] { ++calls; });
    // The clip lasts 120 frames. Stopping at 60 does not bring the callback forward: it is still
    // due at 115 and has come by 125.
    Frames(60);
    Umbrella::Instance().Audio()->Stop(AudioManager::CHANNEL_SFX);
    Frames(55);
    EXPECT_EQ(calls, 0);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, PauseAndUnpauseFadeOverTheirTime) {
    Start();
    Tobrin::PlayMusic(Clip(5.0f), 0, true, true);
    AudioChannel* music = m_manager->GetChannel(AudioManager::CHANNEL_MUSIC);
    AudioSource* source = music->GetAudioSource();
    m_manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    // The paused flag changes at once, while the source goes on playing until the fade has reached
    // 0.
    EXPECT_TRUE(music->GetChannelPaused());
    Frames(15);  // a quarter second: half way
    // 15 of the 30 fade frames take the volume from 1 to about 0.5. One frame moves it by 1/30, so
    // the tolerance allows for being one frame off.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying()) << "paused at the end of the fade";

    m_manager->UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_FALSE(music->GetChannelPaused());
    // The source has to play from the start of the fade in, or the rising volume would not be
    // heard.
    EXPECT_TRUE(source->IsPlaying());
    Frames(35);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    // An immediate pause leaves a fade in progress running.
    m_manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    Frames(6);
    m_manager->PauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    // After 6 of 30 frames the volume is near 0.8. That it is lower still 6 frames later shows
    // that the first fade goes on.
    const float during = source->Volume();
    Frames(6);
    EXPECT_LT(source->Volume(), during);
}

TEST_F(AudioTest, ChannelVolumeInTime) {
    Start();
    AudioSource* sfx = m_manager->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
    // A time of 0 sets the volume at once, with no frame in between.
    m_manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(sfx->Volume(), 0.25f);
    m_manager->SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.75f, 1.0f);
    Frames(30);
    // Half of the one-second change from 0.25 to 0.75 gives 0.5; 70 frames in all then pass the 60
    // it needs, and the volume stops exactly at its target.
    EXPECT_NEAR(sfx->Volume(), 0.5f, 0.05f);
    Frames(40);
    EXPECT_FLOAT_EQ(sfx->Volume(), 0.75f);
}

TEST_F(AudioTest, WithoutAnInterfaceEverySoundIsAOneShot) {
    GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
    AudioManager* manager = Bootstrap::Instance()->GetAudioManager();
    // With no mixer there are no channels, so the music channel is an invalid index and the clip
    // gets a source of its own.
    EXPECT_EQ(manager->ChannelCount(), 0);
    EXPECT_TRUE(manager->MusicEnabled());
    const int sourcesBefore = AudioSystem::Get().Core().SourceCount();
    Tobrin::PlayMusic(Clip(0.1f));
    EXPECT_EQ(AudioSystem::Get().Core().SourceCount(), sourcesBefore + 1);
}
