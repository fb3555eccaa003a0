#pragma once
// The component that brings the framework's services up before any game code asks for them. It
// sits in the first scene with the objects that must wait for the services; those stay inactive
// and listed in m_sceneExecutionOrder until start-up has finished, then are switched on in that
// order. A bootstrap in a later scene removes itself before doing anything.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/services/BaseBehaviour.h"
#include "game/services/audio/AudioInterface.h"

namespace TBHaptics::Haptics {
class HapticsManager;
}

namespace TBCore {

class AppDelegateLoudspeaker;
class CoreUI;
class CoreUIInterface;
class DeviceSettingsManager;
class LocalPushNotification;
class NetworkSettingsManager;
class SaveDataInterface;
class SaveDataManager;
namespace Stats {
class UseStatsManager;
}

/// Service start-up.
class Bootstrap final : public BaseBehaviour {
public:
    /// Preferences-store key: 1 once the storage permission was asked for on this install.
    static constexpr const char* KEY_PERMISSIONS_ASKED = "permissions_asked";

    engine::Ref<CoreUIInterface> m_coreUIInterface;
    engine::Ref<SaveDataInterface> m_saveDataInterface;
    engine::Ref<TBAudio::Interface::AudioInterface> m_audioInterface;
    /// Switched on in this order once the services exist.
    std::vector<engine::Ref<engine::GameObject>> m_sceneExecutionOrder;

    static void Reflect(engine::TypeBuilder<Bootstrap>& t);

    /// The live bootstrap, or nullptr.
    static Bootstrap* Instance() { return s_instance.Get(); }

    /// Creation: claims the single bootstrap and starts every service (or removes a second one).
    void Awake();
    /// First frame: asks for the storage permission once per install.
    void Start();
    /// Pause and resume reach the statistics, the save data and the notifications, between the
    /// high- and low-priority notifications.
    void OnApplicationPause(bool paused);
    /// Quit reaches the save data between the high- and low-priority notifications.
    void OnApplicationQuit();
    /// The live bootstrap leaving takes the hub's accesses with it.
    void OnDestroy();

    SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    Stats::UseStatsManager* GetUseStatsManager() const { return m_useStatsManager.get(); }
    TBAudio::AudioManager* GetAudioManager() const { return m_audioManager.get(); }
    TBHaptics::Haptics::HapticsManager* GetHapticsManager() const;
    DeviceSettingsManager* GetDeviceSettingsManager() const;

private:
    void InitialiseDebugging();
    void InitialiseCore();
    void InitialiseAudio();
    void InitialiseHaptics();
    /// A new persistent object beside (under the same parent as) the bootstrap's object.
    engine::GameObject* CreateServiceObject(const char* name, bool besideBootstrap);
    static void HandleMemoryWarning();

    static inline engine::Ref<Bootstrap> s_instance;
    std::shared_ptr<SaveDataManager> m_saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> m_useStatsManager;
    engine::Ref<AppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    engine::Ref<DeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<LocalPushNotification> m_localPushNotification;
    std::shared_ptr<CoreUI> m_coreUI;
    std::shared_ptr<NetworkSettingsManager> m_networkSettingsManager;
    std::shared_ptr<TBAudio::AudioManager> m_audioManager;
    engine::Ref<TBHaptics::Haptics::HapticsManager> m_hapticsManager;
    uint64_t m_memoryWarningHandler = 0;
};

}  // namespace TBCore
