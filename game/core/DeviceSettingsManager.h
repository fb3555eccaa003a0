#pragma once
// What the framework knows of the device: language, region and the storage permission.
#include <string>

#include "game/services/BaseBehaviour.h"

namespace TBCore {

/// Device settings on their own persistent object.
class DeviceSettingsManager final : public BaseBehaviour {
public:
    /// Two-letter language code of the device's locale ("en"); "en" when unknown.
    std::string GetLanguageCode() const;
    /// Region of the device's locale ("GB"); empty when unknown.
    std::string GetRegion() const;
    /// True when the game may write shared storage.
    bool HasStoragePermission() const;
};

}  // namespace TBCore
