#pragma once
// The panels over the race: pause (Resume, Restart level, Settings) and settings (music, sound
// effects and haptics switches, and the control mode), opened from the start screen or from
// pause. The switches are the services' own, stored as the services store them (through the
// kit's switch toggles); the control mode is stored in the preferences.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
}  // namespace engine

/// The pause panel's buttons.
class PausePanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PausePanel>& t);
    void Resume();
    void Restart();
    void OpenSettings();
};

/// The settings panel: the switches are the kit's switch toggles on its rows; this component
/// opens and closes the panel and keeps the control mode.
class SettingsPanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettingsPanel>& t);
    void OnEnable();

    /// Shows the panel (over whatever screen is up).
    void Open();
    /// Hides it.
    void Close();
    void UseJoypad();
    void UsePressToMove();

    /// The control mode's two choices (their backings show which one is taken).
    engine::Ref<engine::Image> m_joypadButton;
    engine::Ref<engine::Image> m_pressButton;

private:
    void Refresh();
};
