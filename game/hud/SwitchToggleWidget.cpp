/*
 * Ties one of three switches to its service and mirrors the state in the scene. The static
 * IsSwitchOn and SetSwitch do all the service access here, and the instance methods apply them to
 * m_switch. A press or a Toggle event ends in UpdateVisuals, and LateUpdate calls it when the
 * switch no longer matches m_shown.
 */
#include "game/hud/SwitchToggleWidget.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/services/Tobrin.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioAccess.h"

namespace TBGameplay {

void SwitchToggleWidget::Reflect(engine::TypeBuilder<SwitchToggleWidget>& t) {
    ENGINE_FIELD(t, m_switch);
    ENGINE_FIELD(t, m_on);
    ENGINE_FIELD(t, m_off);
    ENGINE_FIELD(t, m_toggle);
    t.Method("OnTogglePressed", &SwitchToggleWidget::OnTogglePressed);
    t.Method("SetSwitchOn", &SwitchToggleWidget::SetSwitchOn);
    t.Method("UpdateVisuals", &SwitchToggleWidget::UpdateVisuals);
}

bool SwitchToggleWidget::IsSwitchOn(Switch which) {
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    switch (which) {
        case Switch::MUSIC:
            return !hub.Audio() || hub.Audio()->MusicEnabled();
        case Switch::SFX:
            return !hub.Audio() || hub.Audio()->SFXEnabled();
        case Switch::HAPTICS:
            return !hub.Haptics() || hub.Haptics()->GetEnabled();
    }
    return true;
}

// Does not compare with the current value, so each call saves while the core service is there;
// SetSwitchOn does the comparing.
void SwitchToggleWidget::SetSwitch(Switch which, bool on) {
    TBCore::Umbrella& hub = TBCore::Umbrella::Instance();
    switch (which) {
        case Switch::MUSIC:
            if (hub.Audio())
                hub.Audio()->SetMusicEnabled(on);
            break;
        case Switch::SFX:
            if (hub.Audio())
                hub.Audio()->SetSFXEnabled(on);
            break;
        case Switch::HAPTICS:
            if (hub.Haptics())
                hub.Haptics()->SetEnabled(on);
            break;
    }
    // A switch the player set is kept even if the game is killed right after.
    if (hub.Core())
        Tobrin::Save();
}

void SwitchToggleWidget::OnTogglePressed() {
    // Without the service the switch reads on, the write of false does nothing, and the visuals
    // stay on.
    SetSwitchOn(!IsSwitchOn(m_switch));
}

void SwitchToggleWidget::SetSwitchOn(bool on) {
    if (on != IsSwitchOn(m_switch))
        SetSwitch(m_switch, on);
    // Runs even when nothing was written, so a Toggle that flipped itself is put back to the
    // switch's real value.
    UpdateVisuals();
}

void SwitchToggleWidget::LateUpdate() {
    if (IsSwitchOn(m_switch) != m_shown)
        UpdateVisuals();
}

void SwitchToggleWidget::UpdateVisuals() {
    bool on = IsSwitchOn(m_switch);
    m_shown = on;
    if (engine::GameObject* go = m_on.Get())
        go->SetActive(on);
    if (engine::GameObject* go = m_off.Get())
        go->SetActive(!on);
    // The Toggle's change event may be wired to SetSwitchOn, which calls this method; a setter
    // that notifies would come back in here.
    if (engine::Toggle* toggle = m_toggle.Get())
        toggle->SetIsOnWithoutNotify(on);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SwitchToggleWidget, SwitchToggleWidget);
