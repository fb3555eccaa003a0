/*
 * Passes each call on to one of the services given to the constructor, after checking that the
 * service is there. Typed reads go straight to the save data or return the caller's default, while
 * typed writes first ask Store for permission. Setting a value and saving are separate steps:
 * SaveBucketData is what asks the save data to save. The pop-up, network, canvas and device calls
 * fall back quietly to doing nothing, false, null or empty text.
 */
#include "game/services/CoreAccess.h"

#include <cassert>

#include "game/core/CoreUI.h"
#include "game/core/DeviceSettingsManager.h"
#include "game/core/LocalPushNotification.h"
#include "game/core/NetworkSettingsManager.h"
#include "game/core/UseStatsManager.h"

namespace TBCore {

// The shared pointers are moved in, so this object shares ownership of those services. The device
// settings arrive as a plain pointer and are held through a Ref, which does not keep them alive.
CoreAccess::CoreAccess(std::shared_ptr<SaveDataManager> saveDataManager,
                       std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                       DeviceSettingsManager* deviceSettingsManager,
                       std::shared_ptr<LocalPushNotification> localPushNotification,
                       std::shared_ptr<CoreUI> coreUI,
                       std::shared_ptr<NetworkSettingsManager> networkSettingsManager)
    : m_saveDataManager(std::move(saveDataManager)),
      m_useStatsManager(std::move(useStatsManager)),
      m_deviceSettingsManager(deviceSettingsManager),
      m_localPushNotification(std::move(localPushNotification)),
      m_coreUI(std::move(coreUI)),
      m_networkSettingsManager(std::move(networkSettingsManager)) {}

// Writes nothing itself; it is the check the setters make before touching m_saveDataManager. A
// refused value is not queued, so the caller has to set it again once a store exists.
bool CoreAccess::Store(const std::string& bucketKey) const {
    if (m_saveDataManager)
        return true;
    engine::Log::Error("there is no save data yet; the value was not stored", bucketKey);
    return false;
}

int32_t CoreAccess::GetInt(const std::string& bucketKey, int32_t defaultValue,
                           const std::string& subKey) const {
    // The argument order changes here: callers pass the default before subKey, the save data takes
    // subKey before the default.
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetInt(const std::string& bucketKey, int32_t value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetInt(bucketKey, subKey, value);
}
int64_t CoreAccess::GetLong(const std::string& bucketKey, int64_t defaultValue,
                            const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetLong(bucketKey, subKey, value);
}
std::string CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) const {
    // Both subKey and defaultValue are strings, so swapping them would still compile and would
    // look up the wrong key.
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetString(const std::string& bucketKey, const std::string& value,
                           const std::string& subKey) {
    // As in GetString, the compiler cannot catch subKey and value being exchanged.
    if (Store(bucketKey))
        m_saveDataManager->SetString(bucketKey, subKey, value);
}
bool CoreAccess::GetBool(const std::string& bucketKey, bool defaultValue,
                         const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetBool(bucketKey, subKey, value);
}
float CoreAccess::GetFloat(const std::string& bucketKey, float defaultValue,
                           const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetFloat(bucketKey, subKey, value);
}
// Skips Store and its error, because without save data there is nothing to remove.
void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_saveDataManager)
        m_saveDataManager->DeleteKey(bucketKey, subKey);
}
void CoreAccess::SaveBucketData() {
    if (m_saveDataManager)
        m_saveDataManager->Save();
}

// Without a core UI closedCallback is dropped uncalled, so a caller must not rely on it to
// continue.
void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback,
                               const std::string& overrideBodyText) {
    if (m_coreUI)
        m_coreUI->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// The parameter has no name because the callback is never used; callers should go by the returned
// value.
bool CoreAccess::CheckForConnectionToPlay(std::function<void()>) {
    // The answers are asked for, as the framework always did, but play is never blocked.
    [[maybe_unused]] bool airplane = IsAirplaneMode();
    [[maybe_unused]] auto popUp = m_coreUI ? m_coreUI->GetForceConnectionPopUp() : nullptr;
    return true;
}

bool CoreAccess::IsAirplaneMode() const {
    // The null test comes first, so missing network settings count as not being in airplane mode.
    return m_networkSettingsManager && m_networkSettingsManager->IsAirplaneMode();
}

engine::Canvas* CoreAccess::GetCanvas() const {
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

std::string CoreAccess::DeviceGetLanguageCode() const {
    // Resolved on each call, since the Ref can become empty during this object's lifetime.
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    return device ? device->GetLanguageCode() : "";
}

std::string CoreAccess::DeviceGetRegion() const {
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    return device ? device->GetRegion() : "";
}

void CoreAccess::CreateLocalPushNotification(int64_t inMilisecons, const std::string& title,
                                             const std::string& messageBody,
                                             const std::string& cancelKey) {
    // The text is joined with && only to appear in the assertion message; a string literal counts
    // as true and does not affect the test. In builds with NDEBUG the assert vanishes, and the
    // check below then makes a call without the service do nothing.
    assert(m_localPushNotification &&
           "local notifications are used before the start-up created them");
    if (m_localPushNotification)
        m_localPushNotification->CreateLocalPushNotification(inMilisecons, title, messageBody,
                                                             cancelKey);
}

}  // namespace TBCore
