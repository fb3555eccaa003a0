/*
 * Passes haptics requests on to the manager, looking it up through its reference at each call, so
 * this object may outlive the manager. Requests are then dropped, and queries fall back to fixed
 * answers.
 */
#include "game/services/haptics/HapticsAccess.h"

#include "game/services/haptics/HapticsManager.h"

namespace TBCore {

HapticsAccess::HapticsAccess(TBHaptics::Haptics::HapticsManager* manager)
    : m_hapticsManager(manager) {}

TBHaptics::Haptics::HapticsManager* HapticsAccess::Manager() const {
    return m_hapticsManager.Get();
}

void HapticsAccess::Trigger(TBHaptics::Haptics::HapticType hapticType) {
    if (auto* m = m_hapticsManager.Get())
        m->Trigger(hapticType);
}
void HapticsAccess::TriggerBurst(int amount, float timeBetween,
                                 TBHaptics::Haptics::HapticType hapticType) {
    if (auto* m = m_hapticsManager.Get())
        m->TriggerBurst(amount, timeBetween, hapticType);
}
bool HapticsAccess::GetSupported() const {
    auto* m = m_hapticsManager.Get();
    // Without a manager nothing can vibrate, so support reads as false.
    return m && m->Supported();
}
bool HapticsAccess::GetEnabled() const {
    auto* m = m_hapticsManager.Get();
    // Falls back to true, the same default the manager uses for a switch that was never stored.
    return m ? m->Enabled() : true;
}
void HapticsAccess::SetEnabled(bool enabled) {
    if (auto* m = m_hapticsManager.Get())
        m->SetEnabled(enabled);
}

}  // namespace TBCore
