/*
 * Checks that the audio and haptics controls, the switches behind them and the click sound agree.
 * A switch is held by the services and saved in the preferences store; the widgets show it and
 * change it, so two widgets on one switch meet there and pick up each other's changes within a
 * frame. Apart from the last test, which runs without services, each test starts the services
 * first, builds its widgets by hand and runs a frame before reading what they show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KitFixture.h"
#include "engine/ui/Toggle.h"
#include "game/hud/AudioAutoButton.h"
#include "game/hud/SoundToggleWidget.h"
#include "game/hud/SwitchToggleWidget.h"
#include "game/services/Tobrin.h"
#include "game/services/audio/AudioAccess.h"

using namespace engine;
using TBGameplay::SoundToggleWidget;
using TBGameplay::SwitchToggleWidget;
using Switch = SwitchToggleWidget::Switch;

namespace {

class ButtonsAndTogglesTest : public KitTest {
protected:
    /// The services are stopped and started again on the same preferences store.
    void Restart() {
        // The engine and the umbrella are both emptied before the new start. Widgets and the audio
        // access fetched earlier belong to the old run, so callers fetch them again afterwards.
        Engine::Get().Reset();
        TBCore::Umbrella::Instance().Clear();
        StartServices();
    }
};

TEST_F(ButtonsAndTogglesTest, AutoButtonClicksForPressedControlsOnly) {
    StartServices();
    Canvas* canvas = MakeCanvas();
    Button* plain = MakeButton("Plain", canvas->GetTransform(), {200, 200});
    Button* tagged = MakeButton("Tagged", canvas->GetTransform(), {600, 200});
    tagged->GetGameObject()->SetTag(AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG);
    Button* off = MakeButton("Disabled", canvas->GetTransform(), {200, 600});
    off->SetInteractable(false);
    // One component on an object of its own serves the whole scene; none of the buttons refers to
    // it.
    GameObject::Create("AutoButton")->AddComponent<AudioAutoButton>();
    (void)plain;

    struct Case {
        const char* what;
        Vector2 press;
        bool sfx, music;
        bool clicks;
    };
    // A button is 200 by 100 around its centre, so the press at (200, 200) lands in x 100 to 300,
    // y 150 to 250, while (900, 1500) lies outside all three.
    for (const Case& c : {Case{"a button", {200, 200}, true, true, true},
                          Case{"empty space", {900, 1500}, true, true, false},
                          Case{"a tagged button", {600, 200}, true, true, false},
                          Case{"a button that cannot be pressed", {200, 600}, true, true, false},
                          Case{"a button with effects off", {200, 200}, false, true, false},
                          Case{"a button with music off", {200, 200}, true, false, true}}) {
        TBCore::Umbrella::Instance().Audio()->SetSFXEnabled(c.sfx);
        TBCore::Umbrella::Instance().Audio()->SetMusicEnabled(c.music);
        // Silences what an earlier case may have left playing, so the next check sees this press
        // alone.
        TakeEffectsPlaying();
        Press(c.press);
        // Read before the release, because the click belongs to the press. Reading also stops the
        // half-second tone, which would otherwise still sound at the check after the release.
        EXPECT_EQ(TakeEffectsPlaying(), c.clicks) << c.what;
        Release(c.press);
        Frames(1);
        EXPECT_FALSE(TakeEffectsPlaying()) << c.what << ": one click per press, none on release";
    }
}

TEST_F(ButtonsAndTogglesTest, SoundToggleTakesTheEffectsAlongWithTheMusic) {
    StartServices();
    GameObject* on = GameObject::Create("On");
    GameObject* offIcon = GameObject::Create("Off");
    auto* toggle = GameObject::Create("SoundToggle")->AddComponent<SoundToggleWidget>();
    toggle->m_on = Ref<GameObject>(on);
    toggle->m_off = Ref<GameObject>(offIcon);
    TBCore::AudioAccess* audio = TBCore::Umbrella::Instance().Audio();
    // The start is uneven: music on, effects off. The icon follows the music, and the first press
    // turns both off instead of flipping each one.
    audio->SetSFXEnabled(false);
    Frames(1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(offIcon->ActiveSelf());

    toggle->OnMusicTooglePressed();
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_FALSE(audio->SFXEnabled());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(offIcon->ActiveSelf());

    toggle->OnMusicTooglePressed();
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_TRUE(audio->SFXEnabled());
    EXPECT_TRUE(on->ActiveSelf());

    toggle->OnMusicTooglePressed();
    Restart();
    EXPECT_FALSE(TBCore::Umbrella::Instance().Audio()->MusicEnabled()) << "saved at the press";
    EXPECT_FALSE(TBCore::Umbrella::Instance().Audio()->SFXEnabled());
}

TEST_F(ButtonsAndTogglesTest, EachSwitchToggleDrivesItsOwnSwitchAndKeepsIt) {
    // The rounds share one preferences store, so each has to leave all three switches on for the
    // next.
    for (Switch which : {Switch::MUSIC, Switch::SFX, Switch::HAPTICS}) {
        SCOPED_TRACE(int(which));
        StartServices();
        GameObject* panel = GameObject::Create("Panel");
        GameObject* onIcon = GameObject::Create("On", panel->GetTransform());
        GameObject* offIcon = GameObject::Create("Off", panel->GetTransform());
        auto* control = GameObject::Create("Toggle", panel->GetTransform())->AddComponent<Toggle>();
        auto* widget = panel->AddComponent<SwitchToggleWidget>();
        widget->m_switch = which;
        widget->m_on = Ref<GameObject>(onIcon);
        widget->m_off = Ref<GameObject>(offIcon);
        widget->m_toggle = Ref<Toggle>(control);
        Frames(1);
        EXPECT_TRUE(control->IsOn());

        widget->OnTogglePressed();
        // Only the pressed switch may be off; the other two must still read on.
        for (Switch other : {Switch::MUSIC, Switch::SFX, Switch::HAPTICS})
            EXPECT_EQ(SwitchToggleWidget::IsSwitchOn(other), other != which) << int(other);
        EXPECT_FALSE(control->IsOn());
        EXPECT_FALSE(onIcon->ActiveSelf());
        EXPECT_TRUE(offIcon->ActiveSelf());

        // The engine toggle wired to SetSwitchOn: a tap turns the switch back on.
        control->OnValueChanged().AddListener([widget](bool v) { widget->SetSwitchOn(v); });
        // The control was off, so this is a real change and reaches the listener, which hands true
        // to the widget.
        control->SetIsOn(true);
        EXPECT_TRUE(SwitchToggleWidget::IsSwitchOn(which));
        EXPECT_TRUE(onIcon->ActiveSelf());

        // Switched off again before the restart, since an unsaved switch would read on and prove
        // nothing.
        widget->OnTogglePressed();
        Restart();
        EXPECT_FALSE(SwitchToggleWidget::IsSwitchOn(which)) << "kept over a restart";
        // Puts the switch back in the shared store; otherwise the next round would find it off and
        // fail its check of the others.
        SwitchToggleWidget::SetSwitch(which, true);
        Engine::Get().Reset();
        TBCore::Umbrella::Instance().Clear();
    }
}

TEST_F(ButtonsAndTogglesTest, TogglesFollowASwitchChangedByAnotherControl) {
    StartServices();
    GameObject* on = GameObject::Create("On");
    GameObject* offIcon = GameObject::Create("Off");
    auto* all = GameObject::Create("SoundToggle")->AddComponent<SoundToggleWidget>();
    all->m_on = Ref<GameObject>(on);
    all->m_off = Ref<GameObject>(offIcon);
    auto* control = GameObject::Create("MusicToggle")->AddComponent<Toggle>();
    // This widget gets a control but no icons, so it has to work with m_on and m_off unset.
    auto* music = control->GetGameObject()->AddComponent<SwitchToggleWidget>();
    music->m_toggle = Ref<Toggle>(control);
    Frames(1);

    all->OnMusicTooglePressed();  // everything off
    Frames(1);
    EXPECT_FALSE(control->IsOn()) << "the music toggle shows the switch the sound toggle changed";
    // Only the music comes back and the effects stay off, yet the sound toggle shows on, as it
    // follows the music.
    music->OnTogglePressed();  // music back on
    Frames(1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(offIcon->ActiveSelf());
}

// Without services every switch falls back to on, and the write leaves nothing in the store that a
// later start could read.
TEST_F(ButtonsAndTogglesTest, SwitchesReadOnAndIgnoreWritesBeforeTheServicesStart) {
    SwitchToggleWidget::SetSwitch(Switch::MUSIC, false);
    for (Switch which : {Switch::MUSIC, Switch::SFX, Switch::HAPTICS})
        EXPECT_TRUE(SwitchToggleWidget::IsSwitchOn(which));
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
}

}  // namespace
