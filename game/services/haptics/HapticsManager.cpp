#include "game/services/haptics/HapticsManager.h"

#include "engine/core/Random.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/services/Umbrella.h"
#include "game/services/haptics/HapticsAndroid.h"

namespace TBHaptics::Haptics {

using TBCore::Umbrella;

void HapticsManager::Initialise() {
    Initialise(std::make_unique<HapticsAndroid>());
}

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> backEnd) {
    m_haptics = std::move(backEnd);
    m_supported = m_haptics && m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const {
    TBCore::CoreAccess* core = Umbrella::Instance().Core();
    return core ? core->GetBool(KEY_HAPTIC_ENABLED, true) : true;
}

void HapticsManager::SetEnabled(bool enabled) {
    if (TBCore::CoreAccess* core = Umbrella::Instance().Core())
        core->SetBool(KEY_HAPTIC_ENABLED, enabled);
}

void HapticsManager::Trigger(HapticType type) {
    if (m_haptics && m_supported && Enabled())
        m_haptics->Trigger(type);
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                  HapticType hapticType) {
    StartSequence(Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType));
}

engine::Sequence HapticsManager::Burst(int amount, float timeBetween, HapticType type) {
    // A stream of its own, so bursts never disturb the game's main random sequence, and replay
    // with the run's seed.
    engine::RandomStream& stream = engine::Random::Stream("haptics");
    for (int i = 0; i < amount; ++i) {
        Trigger(type);
        co_await engine::WaitForSeconds(timeBetween * stream.Value());
    }
}

void HapticsManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || !Enabled())
        return;
    // The event system handles this frame's press on the first query, so a control pressed
    // now is already the selected one.
    engine::GameObject* selected = engine::EventSystem::CurrentSelectedGameObject();
    if (!selected || !selected->GetComponent<engine::Selectable>() ||
        selected->CompareTag(TAG_DONT_TRIGGER_HAPTIC))
        return;
    if (TBCore::HapticsAccess* haptics = Umbrella::Instance().Haptics())
        haptics->Trigger(HapticType::SELECTION);
}

}  // namespace TBHaptics::Haptics

ENGINE_REGISTER_COMPONENT_NAMED(TBHaptics::Haptics::HapticsManager, HapticsManager);
