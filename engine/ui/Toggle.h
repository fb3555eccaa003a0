#pragma once
// An on/off control: a tap flips it, shows or hides its check graphic and fires its change
// event with the new value (calls wired as DYNAMIC receive it).
#include "engine/ui/Selectable.h"
#include "engine/ui/WiredEvent.h"

namespace engine {

class Graphic;

/// Toggle of a canvas.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Creation hook: shows or hides the check graphic for the loaded value.
    void Awake();

    /// The current value.
    bool IsOn() const { return m_isOn; }
    /// Sets the value; a change fires the change event.
    void SetIsOn(bool on);
    /// Sets the value without firing the event (setting up a screen from saved settings).
    void SetIsOnWithoutNotify(bool on);
    /// The graphic shown while on.
    void SetGraphic(Graphic* graphic);
    /// The change event.
    WiredEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    /// A tap on the control (see IPointerClickHandler).
    void OnPointerClick(const PointerEventData& eventData) override;

    /// Designer fields and the methods data may call by name.
    static void Reflect(TypeBuilder<Toggle>& t);

private:
    void ShowGraphic() const;

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    WiredEvent<bool> m_onValueChanged;
};

}  // namespace engine
