/*
 * Creates the single hub on demand and lets the start-up fill its access objects, which it owns
 * until they are replaced or cleared. Core and haptics keep the first set they get, while audio
 * takes the latest.
 */
#include "game/services/Umbrella.h"

#include "game/services/audio/AudioAccess.h"

namespace TBCore {

Umbrella* Umbrella::s_instance = nullptr;

Umbrella& Umbrella::Instance() {
    // Never destroyed: services may reach the hub while statics are torn down.
    if (!s_instance)
        s_instance = new Umbrella();
    return *s_instance;
}

// Defined here because AudioAccess is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
Umbrella::~Umbrella() = default;

void Umbrella::InitialiseCoreUmbrella(
    std::shared_ptr<SaveDataManager> saveDataManager,
    std::shared_ptr<Stats::UseStatsManager> useStatsManager,
    DeviceSettingsManager* deviceSettingsManager,
    std::shared_ptr<LocalPushNotification> localPushNotification, std::shared_ptr<CoreUI> coreUI,
    std::shared_ptr<NetworkSettingsManager> networkSettingsManager) {
    // A repeated call leaves the first services in place; only Clear makes room for others.
    if (m_coreAccess)
        return;
    m_coreAccess = std::make_unique<CoreAccess>(
        std::move(saveDataManager), std::move(useStatsManager), deviceSettingsManager,
        std::move(localPushNotification), std::move(coreUI), std::move(networkSettingsManager));
}

// Replacing destroys the earlier access, so a pointer taken from Audio() before this call dangles
// afterwards.
void Umbrella::InitialiseAudioUmbrella(std::shared_ptr<TBAudio::AudioManager> audioManager) {
    m_audioAccess = std::make_unique<AudioAccess>(std::move(audioManager));
}

void Umbrella::InitialiseHapticsUmbrella(TBHaptics::Haptics::HapticsManager* hapticsManager) {
    if (m_hapticsAccess)
        return;
    m_hapticsAccess = std::make_unique<HapticsAccess>(hapticsManager);
}

// Empties the hub but keeps the hub object, so references from Instance() stay valid and the
// start-up can fill it again.
void Umbrella::Clear() {
    m_audioAccess.reset();
    m_coreAccess.reset();
    m_hapticsAccess.reset();
}

}  // namespace TBCore
