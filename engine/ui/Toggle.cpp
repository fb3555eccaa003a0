/*
 * Keeps a check graphic's enabled state equal to an on/off value. Clicks go through SetIsOn, which
 * leaves storing and showing to SetIsOnWithoutNotify and then fires the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    ENGINE_FIELD(t, m_isOn);
    ENGINE_FIELD(t, m_graphic);
    ENGINE_FIELD(t, m_onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = m_graphic.Get())
        g->SetEnabled(m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again fires nothing, so a listener that writes the same value back
    // cannot start a loop.
    if (on == m_isOn)
        return;
    // Stored before the event fires, so listeners that read IsOn already see the new value.
    SetIsOnWithoutNotify(on);
    m_onValueChanged.Invoke(on, GetGameObject()->Name());
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!m_isOn);
}

}  // namespace engine
