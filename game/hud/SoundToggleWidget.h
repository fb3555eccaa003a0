#pragma once
// One on/off switch for all game audio: a press flips music and takes the effects along with
// it (music is the reference, so with music off and effects on one press turns both on). The
// "on" object shows while music plays, the "off" object otherwise.
//
// From data: {"type": "SoundToggleWidget", "m_on": "@soundOn", "m_off": "@soundOff"} and a
// button wired to it: "m_onClick": {"calls": [{"target": "@toggle", "method":
// "OnMusicTooglePressed"}]}.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
}

namespace TBGameplay {

/// The all-audio switch.
class SoundToggleWidget : public engine::Component {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<SoundToggleWidget>& t);

    /// Shows m_on and hides m_off while music is enabled, the reverse otherwise.
    void UpdateVisuals();
    /// The press: music and effects both take the opposite of the music switch, stored at once.
    void OnMusicTooglePressed();

    /// First frame: the visuals follow the switch.
    void Start() { UpdateVisuals(); }
    /// Shown again (a panel reopened): another control may have changed the switch meanwhile.
    void OnEnable() { UpdateVisuals(); }
    /// After the frame: follows a switch another control changed.
    void LateUpdate();

    engine::Ref<engine::GameObject> m_on;
    engine::Ref<engine::GameObject> m_off;

private:
    bool m_shown = true;  // the state the visuals show
};

}  // namespace TBGameplay
