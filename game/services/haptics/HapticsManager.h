#pragma once
// Short vibration feedback: on request through the services facade, and by itself whenever the
// player taps a UI control (unless the control is tagged "DontTriggerHaptic"). The player's
// switch "haptic_enabled" lives in the typed save data and is read at every use, never cached.
#include <memory>

#include "engine/scene/GameObject.h"
#include "game/services/BaseBehaviour.h"
#include "game/services/haptics/HapticsBase.h"

namespace TBHaptics::Haptics {

/// The haptics service on its own persistent "Haptics" object.
class HapticsManager final : public TBCore::BaseBehaviour {
public:
    using HapticType = Haptics::HapticType;
    /// Tag that keeps a UI control's taps silent.
    static constexpr const char* TAG_DONT_TRIGGER_HAPTIC = "DontTriggerHaptic";
    /// Save-data key of the player's switch.
    static constexpr const char* KEY_HAPTIC_ENABLED = "haptic_enabled";

    /// Creates the platform back-end and records whether it is supported.
    void Initialise();
    /// Creates the given back-end instead (other platforms, tests).
    void Initialise(std::unique_ptr<HapticsBase> backEnd);
    /// The player's switch (default true), read from the save data at every call.
    bool Enabled() const;
    /// Stores the player's switch.
    void SetEnabled(bool enabled);
    /// The back-end's support, as found at Initialise.
    bool Supported() const { return m_supported; }
    /// One feedback, when a supported back-end exists and the switch is on.
    void Trigger(HapticType type);
    /// Starts a series of hapticBurstAmount feedbacks, each followed by a wait of
    /// timeBetweenHapticsBurst × r seconds (r uniform in [0, 1), fresh for each wait).
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType);

    /// Frame hook: a press that selects a UI control gives a SELECTION feedback through the
    /// facade.
    void Update();

private:
    engine::Sequence Burst(int amount, float timeBetween, HapticType type);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
};

}  // namespace TBHaptics::Haptics
