#pragma once

namespace TBHaptics::Haptics {

/// Kinds of haptic feedback a caller can ask for.
enum class HapticType {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7
};

}  // namespace TBHaptics::Haptics
