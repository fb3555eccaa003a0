/*
 * Turns a click with pointer button 0, or a call to Press by name from data, into the wired click
 * event.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    ENGINE_FIELD(t, m_onClick);
    t.Method("Press", &Button::Press);
}

void Button::Press() {
    // Checked here so that taps and calls by name both obey it.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    m_onClick.Invoke(GetGameObject()->Name());
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0)
        return;
    Press();
}

}  // namespace engine
