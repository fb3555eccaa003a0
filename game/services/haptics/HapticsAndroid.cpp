/*
 * Resolves the feedback constant and the player view once, at construction, so that each trigger
 * needs just one further call through the bridge.
 */
#include "game/services/haptics/HapticsAndroid.h"

namespace TBHaptics::Haptics {

using TBCore::AndroidBridge;

HapticsAndroid::HapticsAndroid() {
    AndroidBridge& bridge = AndroidBridge::Current();
    HapticFeedbackConstantsKey = bridge.GetStaticIntField(
        bridge.FindClass("android.view.HapticFeedbackConstants"), "VIRTUAL_KEY");
    // The view is a field of the running activity, so the activity has to be fetched first.
    TBCore::AndroidObject activity =
        bridge.GetStaticObjectField(bridge.FindClass(PLAYER_CLASS), "currentActivity");
    PlayerView = bridge.GetObjectField(activity, PLAYER_VIEW_FIELD);
}

void HapticsAndroid::Trigger(HapticType) {
    AndroidBridge::Current().CallBoolMethod(PlayerView, "performHapticFeedback",
                                            {HapticFeedbackConstantsKey});
}

}  // namespace TBHaptics::Haptics
