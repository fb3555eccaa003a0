#pragma once
// Network settings for the framework: airplane mode, with the core UI to ask the player online.
#include <memory>

#include "engine/scene/Object.h"
#include "game/core/NetworkSettings.h"

namespace TBCore {

class CoreUIInterface;

/// The network-settings service.
class NetworkSettingsManager {
public:
    /// Keeps the scene's UI interface (may be none) and the platform's network settings.
    void Initialise(CoreUIInterface* coreUIInterface, std::unique_ptr<NetworkSettings> settings);
    /// True when the device is in airplane mode (false without settings).
    bool IsAirplaneMode() const { return m_settings && m_settings->IsAirplaneMode(); }

private:
    engine::Ref<CoreUIInterface> m_coreUIInterface;
    std::unique_ptr<NetworkSettings> m_settings;
};

}  // namespace TBCore
