#pragma once
// One of the player's switches (music, sound effects or haptics) on a settings panel. It reads
// and writes the switch through the services hub, which applies it (mixer snapshot, haptics
// off) and keeps it in the save data; each change is saved at once, so it survives a restart.
// The "on" and "off" objects show the state; an engine Toggle on the same panel is kept in
// step without firing its event.
//
// From data: {"type": "SwitchToggleWidget", "m_switch": "SFX", "m_on": "@sfxOn",
//             "m_off": "@sfxOff", "m_toggle": "@sfxToggle"}
// wired either from a button ("method": "OnTogglePressed") or from a Toggle's change event
// ("method": "SetSwitchOn", "argument": "DYNAMIC").
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace TBGameplay {

/// A toggle over one of the player's switches.
class SwitchToggleWidget : public engine::Component {
public:
    /// The switches a toggle can drive.
    enum class Switch : uint8_t { MUSIC, SFX, HAPTICS };

    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<SwitchToggleWidget>& t);

    /// The switch's current value (true when the services are not up).
    static bool IsSwitchOn(Switch which);
    /// Sets, applies, stores and saves a switch (nothing when the services are not up).
    static void SetSwitch(Switch which, bool on);

    /// Flips the switch.
    void OnTogglePressed();
    /// Sets the switch (a Toggle's change event hands its value here).
    void SetSwitchOn(bool on);
    /// Shows the on or off object and sets the Toggle to the switch's value.
    void UpdateVisuals();

    void Start() { UpdateVisuals(); }
    void OnEnable() { UpdateVisuals(); }
    /// After the frame: follows a switch another control changed.
    void LateUpdate();

    Switch m_switch = Switch::MUSIC;
    engine::Ref<engine::GameObject> m_on;
    engine::Ref<engine::GameObject> m_off;
    engine::Ref<engine::Toggle> m_toggle;

private:
    bool m_shown = true;  // the state the visuals show
};

}  // namespace TBGameplay

ENGINE_ENUM_NAMES(TBGameplay::SwitchToggleWidget::Switch, "MUSIC", "SFX", "HAPTICS");
