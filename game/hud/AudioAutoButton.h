#pragma once
// Gives every pressed UI control a click sound without wiring each button: after the frame, if
// the primary pointer went down and the event system selected an interactable control, the
// sound list's AutoButton sound plays once. A control whose object is tagged
// "DontTriggerAutoButtonSound" (one with a sound of its own) stays silent. One active
// AudioAutoButton covers every control on screen.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

/// The automatic click sound.
class AudioAutoButton : public engine::Component {
public:
    /// The tag that exempts a control from the click.
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    /// After the frame: plays the click for a control pressed this frame.
    void LateUpdate();
};
