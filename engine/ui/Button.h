#pragma once
// A press control: a tap (press and release over it) fires its click event, whose calls the
// designer wires in the scene ("m_onClick": {"calls": [{"target": "@screen",
// "method": "PressedPlay"}]}).
#include "engine/ui/Selectable.h"
#include "engine/ui/WiredEvent.h"

namespace engine {

/// Button of a canvas.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// The event fired by a tap.
    WiredEvent<>& OnClick() { return m_onClick; }
    /// Fires the click event as a tap would (only when active and interactable).
    void Press();

    /// A tap on the control (see IPointerClickHandler).
    void OnPointerClick(const PointerEventData& eventData) override;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Button>& t);

private:
    WiredEvent<> m_onClick;
};

}  // namespace engine
