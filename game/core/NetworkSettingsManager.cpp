/*
 * Stores what the airplane-mode query needs: the manager owns the settings object, but merely
 * refers to the scene interface.
 */
#include "game/core/NetworkSettingsManager.h"

#include "game/core/CoreUIInterface.h"

namespace TBCore {

void NetworkSettingsManager::Initialise(CoreUIInterface* coreUIInterface,
                                        std::unique_ptr<NetworkSettings> settings) {
    m_coreUIInterface = engine::Ref<CoreUIInterface>(coreUIInterface);
    m_settings = std::move(settings);
}

}  // namespace TBCore
