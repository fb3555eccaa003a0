#pragma once
// A platform back-end of the haptics manager.
#include "game/services/haptics/HapticType.h"

namespace TBHaptics::Haptics {

/// Gives one feedback of a type on the device.
class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    /// True when the device can give feedback through this back-end.
    virtual bool IsSupported() = 0;
    /// One feedback of the type.
    virtual void Trigger(HapticType type) = 0;
};

}  // namespace TBHaptics::Haptics
