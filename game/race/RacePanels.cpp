#include "game/race/RacePanels.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/GameController.h"
#include "game/services/AudioAccess.h"
#include "game/services/HapticsAccess.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"

using namespace engine;

namespace {
const Color ON_COLOUR{0.25f, 0.75f, 0.35f, 1.0f};
const Color OFF_COLOUR{0.42f, 0.46f, 0.56f, 1.0f};
const Color CHOSEN_COLOUR{1.0f, 0.55f, 0.15f, 1.0f};
constexpr float KNOB_TRAVEL = 57.0f;  // canvas units either side of the switch's middle
constexpr float STATE_OFFSET = 48.0f;
}  // namespace

// ---- pause ------------------------------------------------------------------------------------

void PausePanel::Reflect(TypeBuilder<PausePanel>& t) {
    t.Method("Resume", &PausePanel::Resume);
    t.Method("Restart", &PausePanel::Restart);
    t.Method("OpenSettings", &PausePanel::OpenSettings);
}

void PausePanel::Resume() {
    if (GameController* c = GameController::Instance())
        c->ResumeRace();
}

void PausePanel::Restart() {
    if (GameController* c = GameController::Instance())
        c->RestartLevel();
}

void PausePanel::OpenSettings() {
    GameController* c = GameController::Instance();
    GameObject* panel = c ? c->m_settingsPanel.Get() : nullptr;
    if (auto* settings = panel ? panel->GetComponent<SettingsPanel>() : nullptr)
        settings->Open();
    else
        Log::Error("no settings panel to open", Name());
}

// ---- settings ---------------------------------------------------------------------------------

void SettingsPanel::Reflect(TypeBuilder<SettingsPanel>& t) {
    t.Field("m_tracks", &SettingsPanel::m_tracks);
    t.Field("m_knobs", &SettingsPanel::m_knobs);
    t.Field("m_states", &SettingsPanel::m_states);
    t.Field("m_joypadButton", &SettingsPanel::m_joypadButton);
    t.Field("m_pressButton", &SettingsPanel::m_pressButton);
    t.Method("Open", &SettingsPanel::Open);
    t.Method("Close", &SettingsPanel::Close);
    t.Method("ToggleMusic", &SettingsPanel::ToggleMusic);
    t.Method("ToggleSound", &SettingsPanel::ToggleSound);
    t.Method("ToggleHaptics", &SettingsPanel::ToggleHaptics);
    t.Method("UseJoypad", &SettingsPanel::UseJoypad);
    t.Method("UsePressToMove", &SettingsPanel::UsePressToMove);
}

bool SettingsPanel::IsOn(Switch s) {
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    switch (s) {
        case Switch::MUSIC: return hub.Audio() ? hub.Audio()->MusicEnabled() : true;
        case Switch::SOUND: return hub.Audio() ? hub.Audio()->SFXEnabled() : true;
        case Switch::HAPTICS: return hub.Haptics() ? hub.Haptics()->GetEnabled() : true;
    }
    return true;
}

void SettingsPanel::Set(Switch s, bool on) {
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    switch (s) {
        case Switch::MUSIC:
            if (hub.Audio()) hub.Audio()->SetMusicEnabled(on);
            break;
        case Switch::SOUND:
            if (hub.Audio()) hub.Audio()->SetSFXEnabled(on);
            break;
        case Switch::HAPTICS:
            if (hub.Haptics()) hub.Haptics()->SetEnabled(on);
            break;
    }
    Tobrin::Save();  // a switch the player flips is kept even if the game is closed at once
}

void SettingsPanel::OnEnable() {
    Refresh();
}

void SettingsPanel::Open() {
    GetGameObject()->SetActive(true);
    Refresh();
}

void SettingsPanel::Close() {
    GetGameObject()->SetActive(false);
}

void SettingsPanel::Toggle(Switch s) {
    Set(s, !IsOn(s));
    Refresh();
}

void SettingsPanel::ToggleMusic() { Toggle(Switch::MUSIC); }
void SettingsPanel::ToggleSound() { Toggle(Switch::SOUND); }
void SettingsPanel::ToggleHaptics() { Toggle(Switch::HAPTICS); }

void SettingsPanel::UseJoypad() {
    if (GameController* c = GameController::Instance())
        c->ChooseControlMode(GameController::ControlMode::VIRTUAL_JOYPAD);
    Refresh();
}

void SettingsPanel::UsePressToMove() {
    if (GameController* c = GameController::Instance())
        c->ChooseControlMode(GameController::ControlMode::PRESS_TO_MOVE);
    Refresh();
}

void SettingsPanel::Refresh() {
    for (int i = 0; i < 3; ++i) {
        const bool on = IsOn(Switch(i));
        if (size_t(i) < m_tracks.size())
            if (Image* track = m_tracks[size_t(i)].Get())
                track->SetColor(on ? ON_COLOUR : OFF_COLOUR);
        if (size_t(i) < m_knobs.size())
            if (GameObject* knob = m_knobs[size_t(i)].Get())
                if (auto* rt = knob->GetComponent<RectTransform>())
                    rt->SetAnchoredPosition({on ? KNOB_TRAVEL : -KNOB_TRAVEL, 0.0f});
        if (size_t(i) < m_states.size())
            if (Text* state = m_states[size_t(i)].Get()) {
                state->SetText(on ? "ON" : "OFF");
                if (auto* rt = state->GetGameObject()->GetComponent<RectTransform>())
                    rt->SetAnchoredPosition({on ? -STATE_OFFSET : STATE_OFFSET, 0.0f});
            }
    }
    GameController* c = GameController::Instance();
    const bool joypad =
        !c || c->GetControlMode() == GameController::ControlMode::VIRTUAL_JOYPAD;
    if (Image* b = m_joypadButton.Get())
        b->SetColor(joypad ? CHOSEN_COLOUR : OFF_COLOUR);
    if (Image* b = m_pressButton.Get())
        b->SetColor(joypad ? OFF_COLOUR : CHOSEN_COLOUR);
}

ENGINE_REGISTER_COMPONENT(PausePanel);
ENGINE_REGISTER_COMPONENT(SettingsPanel);
