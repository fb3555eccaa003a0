/*
 * Passes the pause and settings buttons on to the GameController instance and shows its control
 * mode on the settings panel. The pause panel reaches the settings panel through the controller's
 * m_settingsPanel. The settings panel keeps no copy of the mode: on enabling, on opening and after
 * a choice, Refresh reads it from the controller and recolours both buttons.
 */
#include "game/race/RacePanels.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/race/GameController.h"

using namespace engine;

namespace {
const Color OFF_COLOUR{0.42f, 0.46f, 0.56f, 1.0f};
const Color CHOSEN_COLOUR{1.0f, 0.55f, 0.15f, 1.0f};
}  // namespace

// ---- pause ------------------------------------------------------------------------------------

void PausePanel::Reflect(TypeBuilder<PausePanel>& t) {
    // The quoted names are separate from the C++ identifiers: renaming a method leaves its
    // registered string as it was.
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
    // A missing controller, an unset panel and a panel object without a SettingsPanel all end in
    // the one logged error.
    GameController* c = GameController::Instance();
    GameObject* panel = c ? c->m_settingsPanel.Get() : nullptr;
    if (auto* settings = panel ? panel->GetComponent<SettingsPanel>() : nullptr)
        settings->Open();
    else
        Log::Error("no settings panel to open", Name());
}

// ---- settings ---------------------------------------------------------------------------------

void SettingsPanel::Reflect(TypeBuilder<SettingsPanel>& t) {
    ENGINE_FIELD(t, m_joypadButton);
    ENGINE_FIELD(t, m_pressButton);
    t.Method("Open", &SettingsPanel::Open);
    t.Method("Close", &SettingsPanel::Close);
    t.Method("UseJoypad", &SettingsPanel::UseJoypad);
    t.Method("UsePressToMove", &SettingsPanel::UsePressToMove);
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

void SettingsPanel::UseJoypad() {
    if (GameController* c = GameController::Instance())
        c->ChooseControlMode(GameController::ControlMode::VIRTUAL_JOYPAD);
    // Reads the mode back from the controller instead of assuming that the choice was taken.
    Refresh();
}

void SettingsPanel::UsePressToMove() {
    if (GameController* c = GameController::Instance())
        c->ChooseControlMode(GameController::ControlMode::PRESS_TO_MOVE);
    Refresh();
}

void SettingsPanel::Refresh() {
    GameController* c = GameController::Instance();
    // Without a controller the joypad counts as chosen; any mode other than VIRTUAL_JOYPAD lights
    // the press button, so the two never share a colour.
    const bool joypad = !c || c->GetControlMode() == GameController::ControlMode::VIRTUAL_JOYPAD;
    if (Image* b = m_joypadButton.Get())
        b->SetColor(joypad ? CHOSEN_COLOUR : OFF_COLOUR);
    if (Image* b = m_pressButton.Get())
        b->SetColor(joypad ? OFF_COLOUR : CHOSEN_COLOUR);
}

ENGINE_REGISTER_COMPONENT(PausePanel);
ENGINE_REGISTER_COMPONENT(SettingsPanel);
