#pragma once
// The hub's access to the haptics manager.
#include "engine/scene/Object.h"
#include "game/services/haptics/HapticType.h"

namespace TBHaptics::Haptics {
class HapticsManager;
}

namespace TBCore {

/// Forwards to the haptics manager (each call does nothing once the manager is gone).
class HapticsAccess {
public:
    /// Access to manager.
    explicit HapticsAccess(TBHaptics::Haptics::HapticsManager* manager);
    /// One feedback of the type.
    void Trigger(TBHaptics::Haptics::HapticType hapticType);
    /// A series of feedbacks at random intervals (see HapticsManager::TriggerBurst).
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                      TBHaptics::Haptics::HapticType hapticType);
    /// The back-end's support.
    bool GetSupported() const;
    /// The player's switch "haptic_enabled" (default true).
    bool GetEnabled() const;
    /// Stores the player's switch.
    void SetEnabled(bool enabled);
    /// The manager, or nullptr once destroyed.
    TBHaptics::Haptics::HapticsManager* Manager() const;

private:
    engine::Ref<TBHaptics::Haptics::HapticsManager> m_hapticsManager;
};

}  // namespace TBCore
