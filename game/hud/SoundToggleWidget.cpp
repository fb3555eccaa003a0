/*
 * Shows one of two objects according to the music switch and keeps no setting of its own, reading
 * and writing through SwitchToggleWidget's static methods. UpdateVisuals notes the state it showed
 * in m_shown, which LateUpdate compares with the switch.
 */
#include "game/hud/SoundToggleWidget.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "game/hud/SwitchToggleWidget.h"

namespace TBGameplay {

void SoundToggleWidget::Reflect(engine::TypeBuilder<SoundToggleWidget>& t) {
    ENGINE_FIELD(t, m_on);
    ENGINE_FIELD(t, m_off);
    t.Method("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
    t.Method("UpdateVisuals", &SoundToggleWidget::UpdateVisuals);
}

void SoundToggleWidget::UpdateVisuals() {
    bool on = SwitchToggleWidget::IsSwitchOn(SwitchToggleWidget::Switch::MUSIC);
    m_shown = on;
    if (engine::GameObject* go = m_on.Get())
        go->SetActive(on);
    if (engine::GameObject* go = m_off.Get())
        go->SetActive(!on);
}

void SoundToggleWidget::LateUpdate() {
    if (SwitchToggleWidget::IsSwitchOn(SwitchToggleWidget::Switch::MUSIC) != m_shown)
        UpdateVisuals();
}

void SoundToggleWidget::OnMusicTooglePressed() {
    // Both switches take this one value; flipping each by itself would keep them opposite for good
    // once they differed.
    bool v = !SwitchToggleWidget::IsSwitchOn(SwitchToggleWidget::Switch::MUSIC);
    SwitchToggleWidget::SetSwitch(SwitchToggleWidget::Switch::MUSIC, v);
    SwitchToggleWidget::SetSwitch(SwitchToggleWidget::Switch::SFX, v);
    UpdateVisuals();
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::SoundToggleWidget, SoundToggleWidget);
