#pragma once
// The services hub: three access objects that the start-up fills once and that the facade and
// the services reach. They are empty before the start-up has run.
#include <memory>

#include "game/services/CoreAccess.h"
#include "game/services/haptics/HapticsAccess.h"

namespace TBAudio {
class AudioManager;
}

namespace TBCore {

class AudioAccess;

/// The single hub of the framework's services.
class Umbrella {
public:
    using CoreAccess = TBCore::CoreAccess;
    using AudioAccess = TBCore::AudioAccess;
    using HapticsAccess = TBCore::HapticsAccess;

    /// The hub (created on first use).
    static Umbrella& Instance();
    ~Umbrella();

    /// The audio access, or nullptr before start-up.
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    /// The core access, or nullptr before start-up.
    CoreAccess* Core() const { return m_coreAccess.get(); }
    /// The haptics access, or nullptr before start-up.
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

    /// Creates the core access from the six services, only when there is none yet.
    void InitialiseCoreUmbrella(std::shared_ptr<SaveDataManager> saveDataManager,
                                std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                DeviceSettingsManager* deviceSettingsManager,
                                std::shared_ptr<LocalPushNotification> localPushNotification,
                                std::shared_ptr<CoreUI> coreUI,
                                std::shared_ptr<NetworkSettingsManager> networkSettingsManager);
    /// Creates a new audio access for audioManager, replacing any earlier one.
    void InitialiseAudioUmbrella(std::shared_ptr<TBAudio::AudioManager> audioManager);
    /// Creates the haptics access, only when there is none yet.
    void InitialiseHapticsUmbrella(TBHaptics::Haptics::HapticsManager* hapticsManager);
    /// Drops every access (the start-up that filled them is gone: engine reset, shutdown).
    void Clear();

private:
    Umbrella() = default;

    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    static Umbrella* s_instance;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
};

}  // namespace TBCore
