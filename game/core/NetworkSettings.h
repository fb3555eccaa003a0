#pragma once
// The device's network state as the framework asks for it.

namespace TBCore {

/// Network queries of the platform.
class NetworkSettings {
public:
    virtual ~NetworkSettings() = default;
    /// True when the device's radios are switched off; a desktop has no airplane mode.
    virtual bool IsAirplaneMode() const { return false; }
};

}  // namespace TBCore
