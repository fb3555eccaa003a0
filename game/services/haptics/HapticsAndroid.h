#pragma once
// Android haptics: the engine's player view performs the system's virtual-key feedback. Every
// type gives the same feedback. Reached through our Android bridge, so on the desktop the
// requests are recorded by the bridge and nothing vibrates.
#include <cstdint>

#include "game/services/haptics/HapticsBase.h"
#include "game/services/platform/AndroidBridge.h"

namespace TBHaptics::Haptics {

/// The Android back-end.
class HapticsAndroid final : public HapticsBase {
public:
    /// The engine's Android activity class, which keeps the running activity in a static field.
    static constexpr const char* PLAYER_CLASS = "com.stiltstride.engine.PlayerActivity";
    /// Field of the activity that holds the engine's player view.
    static constexpr const char* PLAYER_VIEW_FIELD = "mPlayerView";

    /// Reads the feedback constant and finds the player view through the bridge.
    HapticsAndroid();
    /// Always true: every Android view can perform haptic feedback.
    bool IsSupported() override { return true; }
    /// Asks the player view for virtual-key feedback; the type is not used.
    void Trigger(HapticType type) override;

    /// Android's HapticFeedbackConstants.VIRTUAL_KEY, as read at construction.
    int32_t HapticFeedbackConstantsKey = 0;
    /// The engine's player view.
    TBCore::AndroidObject PlayerView;
};

}  // namespace TBHaptics::Haptics
