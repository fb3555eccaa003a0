#pragma once
// The panels over the race: pause (Resume, Restart level, Settings) and settings (music, sound
// effects and haptics switches, and the control mode), opened from the start screen or from
// pause. The switches are the services' own, stored as the services store them; the control
// mode is stored in the preferences.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The pause panel's buttons.
class PausePanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PausePanel>& t);
    void Resume();
    void Restart();
    void OpenSettings();
};

/// The settings panel.
class SettingsPanel : public engine::Component {
public:
    /// The switches in the order of the panel's rows.
    enum class Switch { MUSIC = 0, SOUND = 1, HAPTICS = 2 };

    static void Reflect(engine::TypeBuilder<SettingsPanel>& t);
    void OnEnable();

    /// Shows the panel (over whatever screen is up) and reads the switches.
    void Open();
    /// Hides it.
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptics();
    void UseJoypad();
    void UsePressToMove();

    /// A switch's current value, as the services hold it (on when they are not up).
    static bool IsOn(Switch s);
    /// Sets and stores a switch.
    static void Set(Switch s, bool on);

    /// Per row: the switch's track image, its knob and its state text.
    std::vector<engine::Ref<engine::Image>> m_tracks;
    std::vector<engine::Ref<engine::GameObject>> m_knobs;
    std::vector<engine::Ref<engine::Text>> m_states;
    /// The control mode's two choices (their backings show which one is taken).
    engine::Ref<engine::Image> m_joypadButton;
    engine::Ref<engine::Image> m_pressButton;

private:
    void Toggle(Switch s);
    void Refresh();
};
