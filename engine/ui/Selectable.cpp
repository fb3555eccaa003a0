/*
 * Keeps the press state of a control and turns it, together with the interactable state, into a
 * tint. On enabling, the control registers itself as the tint source of its target graphic.
 * CurrentTint works the colour out afresh at each call, so a change in a canvas group above needs
 * no notification here.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable);

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    ENGINE_FIELD(t, m_interactable);
    ENGINE_FIELD(t, m_transition);
    ENGINE_FIELD(t, m_targetGraphic);
    ENGINE_FIELD(t, m_normalColor);
    ENGINE_FIELD(t, m_pressedColor);
    ENGINE_FIELD(t, m_disabledColor);
    ENGINE_FIELD(t, m_colorMultiplier);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnEnable() {
    ClaimTargetGraphic();
}

// Without this, a control disabled in mid-press would still count as pressed when enabled again.
void Selectable::OnDisable() {
    m_pointerDown = false;
}

void Selectable::ClaimTargetGraphic() {
    if (Graphic* g = TargetGraphic())
        g->m_tintSource = this;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get())
        return g;
    // No graphic was assigned, so one on the same object is used; the result may still be null.
    return GetGameObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    // A disabled control makes its claim later, in OnEnable.
    if (IsActiveAndEnabled())
        ClaimTargetGraphic();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable)
        return false;
    // Walks from the control's own object to the root. The first enabled group that forbids
    // interaction decides, unless a nearer one that ignores its parents has already ended the
    // walk.
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!group->Enabled())
                continue;
            if (!group->Interactable())
                return false;
            if (group->IgnoreParentGroups())
                return true;
        }
    }
    return true;
}

Color Selectable::CurrentTint() const {
    if (m_transition != SelectionTransition::COLOR_TINT)
        return Color(1, 1, 1, 1);
    // Disabled takes precedence over pressed.
    Color c = !IsInteractable() ? m_disabledColor : m_pointerDown ? m_pressedColor : m_normalColor;
    // Clamping limits a brightening multiplier: 0.784 * 2 = 1.568 becomes 1.
    c.r = Mathf::Clamp01(c.r * m_colorMultiplier);
    c.g = Mathf::Clamp01(c.g * m_colorMultiplier);
    c.b = Mathf::Clamp01(c.b * m_colorMultiplier);
    c.a = Mathf::Clamp01(c.a * m_colorMultiplier);
    return c;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != 0 || !IsInteractable())
        return;
    EventSystem::SetSelectedGameObject(GetGameObject());
    m_pointerDown = true;
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    // Interactability is not asked here, so a control switched off during a press is still
    // released.
    if (eventData.button != 0)
        return;
    m_pointerDown = false;
}

}  // namespace engine
