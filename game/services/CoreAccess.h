#pragma once
// The hub's access to the core services: typed save data in buckets, the information pop-up,
// network and device queries, usage statistics. Every typed read gives its default when there
// is no store; every write without a store is refused with an error.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/services/savedata/SaveDataManager.h"

namespace engine {
class Canvas;
}

namespace TBCore {

class CoreUI;
class DeviceSettingsManager;
class LocalPushNotification;
class NetworkSettingsManager;
namespace Stats {
class UseStatsManager;
}

/// Access object of the core services (filled once by the start-up).
class CoreAccess {
public:
    /// Keeps the six services; any may be missing.
    CoreAccess(std::shared_ptr<SaveDataManager> saveDataManager,
               std::shared_ptr<Stats::UseStatsManager> useStatsManager,
               DeviceSettingsManager* deviceSettingsManager,
               std::shared_ptr<LocalPushNotification> localPushNotification,
               std::shared_ptr<CoreUI> coreUI,
               std::shared_ptr<NetworkSettingsManager> networkSettingsManager);

    /// 32-bit integer of bucketKey+subKey (see SaveDataManager::GetInt).
    int32_t GetInt(const std::string& bucketKey, int32_t defaultValue,
                   const std::string& subKey = "") const;
    /// Stores a 32-bit integer.
    void SetInt(const std::string& bucketKey, int32_t value, const std::string& subKey = "");
    /// 64-bit integer kept as decimal text.
    int64_t GetLong(const std::string& bucketKey, int64_t defaultValue,
                    const std::string& subKey = "") const;
    /// Stores a 64-bit integer as decimal text.
    void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = "");
    /// String.
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                          const std::string& subKey = "") const;
    /// Stores a string.
    void SetString(const std::string& bucketKey, const std::string& value,
                   const std::string& subKey = "");
    /// Bool (kept as the integers 1 and 0).
    bool GetBool(const std::string& bucketKey, bool defaultValue,
                 const std::string& subKey = "") const;
    /// Stores a bool as 1 or 0.
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = "");
    /// Float.
    float GetFloat(const std::string& bucketKey, float defaultValue,
                   const std::string& subKey = "") const;
    /// Stores a float.
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = "");
    /// List of T (empty when absent); elements kept as the typed writes keep them.
    template <typename T>
    std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = "") const {
        return m_saveDataManager ? m_saveDataManager->GetList<T>(bucketKey, subKey)
                                 : std::vector<T>{};
    }
    /// Stores a list of T.
    template <typename T>
    void SetList(const std::string& bucketKey, const std::vector<T>& value,
                 const std::string& subKey = "") {
        if (Store(bucketKey))
            m_saveDataManager->SetList<T>(bucketKey, subKey, value);
    }
    /// Map of K to V (empty when absent).
    template <typename K, typename V>
    std::map<K, V> GetDictionary(const std::string& bucketKey,
                                 const std::string& subKey = "") const {
        return m_saveDataManager ? m_saveDataManager->GetDictionary<K, V>(bucketKey, subKey)
                                 : std::map<K, V>{};
    }
    /// Stores a map of K to V.
    template <typename K, typename V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& value,
                       const std::string& subKey = "") {
        if (Store(bucketKey))
            m_saveDataManager->SetDictionary<K, V>(bucketKey, subKey, value);
    }
    /// Removes bucketKey+subKey.
    void DeleteKey(const std::string& bucketKey, const std::string& subKey = "");
    /// Writes the changed buckets and makes the preferences store durable.
    void SaveBucketData();

    /// Opens the information pop-up (nothing without a core UI).
    void ShowPopUpInfo(std::function<void()> closedCallback,
                       const std::string& overrideBodyText = "");
    /// Asks for airplane mode and the force-connection pop-up, and lets play go on in every
    /// case: true, no pop-up, the callback not called.
    bool CheckForConnectionToPlay(std::function<void()> closedCallback);
    /// The network settings' airplane-mode answer (false without them).
    bool IsAirplaneMode() const;
    /// The device's language code, or empty without device settings.
    std::string DeviceGetLanguageCode() const;
    /// The device's region, or empty without device settings.
    std::string DeviceGetRegion() const;
    /// The core UI's canvas, or nullptr.
    engine::Canvas* GetCanvas() const;
    /// The usage statistics.
    Stats::UseStatsManager* GetUseStats() const { return m_useStatsManager.get(); }
    /// The save data (nullptr when missing).
    SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    /// Schedules nothing; the local-notification service must exist.
    void CreateLocalPushNotification(int64_t inMilisecons, const std::string& title,
                                     const std::string& messageBody, const std::string& cancelKey);

private:
    /// True when there is a store to write to; logs the refused write otherwise.
    bool Store(const std::string& bucketKey) const;

    std::shared_ptr<SaveDataManager> m_saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> m_useStatsManager;
    engine::Ref<DeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<LocalPushNotification> m_localPushNotification;
    std::shared_ptr<CoreUI> m_coreUI;
    std::shared_ptr<NetworkSettingsManager> m_networkSettingsManager;
};

}  // namespace TBCore
