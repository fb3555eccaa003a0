#pragma once
// Base of the controls a player presses (Button, Toggle): the interactable switch, the tint of
// its target graphic while pressed or disabled, and becoming the event system's selected
// object when pressed.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

/// How a control shows its state.
enum class SelectionTransition : uint8_t { NONE, COLOR_TINT };

/// A pressable UI control.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// Lifecycle hooks: claim the target graphic for tinting; drop a press in progress.
    void OnEnable();
    void OnDisable();

    /// The control's own switch.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// True when the control reacts: its switch is on and no canvas group above forbids it.
    bool IsInteractable() const;
    /// True between a press on the control and its release.
    bool IsPressed() const { return m_pointerDown; }
    /// The graphic tinted by the control's state (by default the first on its object).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    /// The colour multiplier of the current state.
    Color CurrentTint() const;

    /// Press and release on the control (see the pointer handler interfaces).
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    bool m_interactable = true;
    SelectionTransition m_transition = SelectionTransition::COLOR_TINT;
    Ref<Graphic> m_targetGraphic;
    Color m_normalColor{1, 1, 1, 1};
    Color m_pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color m_disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float m_colorMultiplier = 1;

private:
    void ClaimTargetGraphic();
    bool m_pointerDown = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SelectionTransition, "NONE", "COLOR_TINT");
