/*
 * Gives the widget tests a running set of services whose sound can be observed without being
 * heard. SetUp swaps the audio backend and fixes the screen size, and a test then calls
 * StartServices itself, so it can also check the state before the start or start again after a
 * reset. Input goes through the engine's queue and takes effect when a frame runs, and sound is
 * judged by whether the effects channel is playing. The channel helpers need StartServices to have
 * run, while the element and pointer helpers do not use its members.
 */
#pragma once
// A fresh engine with the services started over a silent test mixer and a sound list whose
// click, talk and record sounds are short tones; helpers for canvases, controls and pointer
// presses through the engine's input queue.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/BufferAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Bootstrap.h"
#include "game/services/audio/AudioChannel.h"
#include "game/services/audio/AudioInterface.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/AudioSoundList.h"

class KitTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The audio system outlives the test, so the backend it had is kept here and put back in
        // TearDown.
        m_previousBackend =
            engine::AudioSystem::Get().SetBackend(std::make_unique<engine::BufferAudioBackend>(
                engine::AudioSystem::OUTPUT_FREQUENCY, false));
        // Matches the reference resolution in MakeCanvas, so a pointer position and a canvas
        // position are the same numbers.
        engine::Input::SetScreenSize({1080, 1920});
    }
    void TearDown() override {
        // The base fixture is torn down while the test backend is still installed; the former
        // backend returns after that.
        ServicesTest::TearDown();
        engine::AudioSystem::Get().SetBackend(std::move(m_previousBackend));
    }

    /// Starts the services as the first scene does, with the test sounds.
    void StartServices() {
        // A snapshot names just the groups it changes: "All" changes none, "None" sets both Music
        // and SFX to 0, and the other two silence the group they leave out of their name.
        auto json = nlohmann::json::parse(R"({
            "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
                       {"name": "SFX", "parent": "Master"}],
            "snapshots": [{"name": "All", "volumes": {}}, {"name": "None", "volumes": {"Music": 0, "SFX": 0}},
                          {"name": "MusicOnly", "volumes": {"SFX": 0}}, {"name": "SfxOnly", "volumes": {"Music": 0}}],
            "startSnapshot": "All"})");
        m_mixer = engine::AudioMixer::FromJson(json, "KitMixer", "test");
        m_sounds = std::make_shared<TBAudio::AudioSoundList>();
        m_sounds->AutoButton = Tone();
        m_sounds->Talk = Tone();
        m_sounds->NewRecord = Tone();
        engine::GameObject* go = engine::GameObject::Create("Bootstrap");
        // Adding components to an active object would wake them at once, before the mixer,
        // snapshots and sounds are set. The object is therefore wired while inactive.
        go->SetActive(false);
        auto* audio = go->AddComponent<TBAudio::Interface::AudioInterface>();
        audio->m_audioMixer = m_mixer;
        audio->m_allSnapshot = m_mixer->FindSnapshot("All");
        audio->m_noneSnapshot = m_mixer->FindSnapshot("None");
        audio->m_musicSnapshot = m_mixer->FindSnapshot("MusicOnly");
        audio->m_sfxSnapshot = m_mixer->FindSnapshot("SfxOnly");
        audio->m_audioSoundList = m_sounds;
        auto* bootstrap = go->AddComponent<TBCore::Bootstrap>();
        bootstrap->m_audioInterface = engine::Ref<TBAudio::Interface::AudioInterface>(audio);
        // Wakes the bootstrap with everything in place. The audio manager is ready when this
        // returns, so no frame is needed before it is read.
        go->SetActive(true);
        m_audio = TBCore::Bootstrap::Instance()->GetAudioManager();
        ASSERT_NE(m_audio, nullptr);
    }

    /// The effects channel's source (where clicks, talk and record sounds play).
    engine::AudioSource* EffectsSource() const {
        return m_audio->GetChannel(TBAudio::AudioManager::CHANNEL_SFX)->GetAudioSource();
    }
    /// True while something plays on the effects channel; stops it, so the next check starts
    /// from silence.
    bool TakeEffectsPlaying() const {
        // The state is read before the stop, which would otherwise make the answer false each
        // time.
        engine::AudioSource* source = EffectsSource();
        bool playing = source->IsPlaying();
        source->Stop();
        return playing;
    }

    engine::Canvas* MakeCanvas() {
        auto* go = engine::GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
        return canvas;
    }
    /// An element centred on `position` (canvas pixels from the bottom-left) of `size`.
    engine::GameObject* MakeElement(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Both anchors sit in the parent's bottom-left corner. With no distance between them, the
        // size delta is the element's full size and the position counts from that corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return go;
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent,
                               engine::Vector2 position, engine::Vector2 size = {200, 100}) {
        engine::GameObject* go = MakeElement(name, parent, position, size);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    engine::Text* MakeText(const std::string& name = "Text") {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    void Press(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerDown, p, 0, {}});
        // The queued event is handled in this frame, so its effects can be checked as soon as the
        // call returns. Release works the same way.
        Frames(1);
    }
    void Release(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerUp, p, 0, {}});
        Frames(1);
    }
    // Only queues the move, so several can be gathered; they take effect in the next frame,
    // including the one run by Press or Release.
    void Move(engine::Vector2 p) {
        engine::Input::QueueEvent({engine::InputEvent::Kind::PointerMove, p, 0, {}});
    }

    static TBAudio::AudioClipReference Tone() {
        // Half a second of samples, long enough for the tone to be still playing after the single
        // frame that Press runs.
        int frames = engine::AudioSystem::OUTPUT_FREQUENCY / 2;
        return {engine::AudioClip::Create("tone", 1, engine::AudioSystem::OUTPUT_FREQUENCY,
                                          std::vector<float>(size_t(frames), 0.25f)),
                1.0f};
    }

    // Holds the former backend between SetUp and TearDown.
    std::unique_ptr<engine::AudioBackend> m_previousBackend;
    std::shared_ptr<engine::AudioMixer> m_mixer;
    std::shared_ptr<TBAudio::AudioSoundList> m_sounds;
    // Not owned; null until StartServices has run, and set anew by each start.
    TBAudio::AudioManager* m_audio = nullptr;
};
