// The hub's reach into the core services (the information pop-up, the network and device
// queries, local notifications): defined beside those services, so that the hub's own folder,
// which the core builds on, never includes the core.
#include <cassert>

#include "game/core/CoreUI.h"
#include "game/core/DeviceSettingsManager.h"
#include "game/core/LocalPushNotification.h"
#include "game/core/NetworkSettingsManager.h"
#include "game/core/UseStatsManager.h"
#include "game/services/CoreAccess.h"

namespace TBCore {

// The shared pointers are moved in, so this access keeps those services alive together with their
// other owners. The device manager is a component owned by its game object, so it is held through
// a reference that is looked up again at each use.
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

void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback,
                               const std::string& overrideBodyText) {
    // Without a CoreUI nothing is shown and closedCallback is dropped without being run.
    if (m_coreUI)
        m_coreUI->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

// The callback has no name because it is never run: the caller gets true at once and carries on by
// itself.
bool CoreAccess::CheckForConnectionToPlay(std::function<void()>) {
    // The answers are asked for, as the framework always did, but play is never blocked.
    [[maybe_unused]] bool airplane = IsAirplaneMode();
    [[maybe_unused]] auto popUp = m_coreUI ? m_coreUI->GetForceConnectionPopUp() : nullptr;
    return true;
}

bool CoreAccess::IsAirplaneMode() const {
    // With no network manager the answer is false, the same as for a device that is not in
    // airplane mode.
    return m_networkSettingsManager && m_networkSettingsManager->IsAirplaneMode();
}

engine::Canvas* CoreAccess::GetCanvas() const {
    // Callers must be ready for nullptr, which is the answer while there is no CoreUI.
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

std::string CoreAccess::DeviceGetLanguageCode() const {
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    // An empty string means the device manager is gone, so callers need a fallback language.
    return device ? device->GetLanguageCode() : "";
}

std::string CoreAccess::DeviceGetRegion() const {
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    return device ? device->GetRegion() : "";
}

void CoreAccess::CreateLocalPushNotification(int64_t inMilisecons, const std::string& title,
                                             const std::string& messageBody,
                                             const std::string& cancelKey) {
    // A debug build stops here when the service is absent. With NDEBUG the assert vanishes, and
    // the test below drops the request instead of calling through a null pointer.
    assert(m_localPushNotification &&
           "local notifications are used before the start-up created them");
    if (m_localPushNotification)
        m_localPushNotification->CreateLocalPushNotification(inMilisecons, title, messageBody,
                                                             cancelKey);
}

}  // namespace TBCore
