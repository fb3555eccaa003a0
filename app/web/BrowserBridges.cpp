#include "app/web/BrowserBridges.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/shell/BrowserApp.h"
#include "game/race/GameController.h"
#include "game/services/haptics/HapticsAndroid.h"
#include "game/services/platform/AndroidBridge.h"

namespace {

using TBCore::AndroidObject;

/// The runtime bridge as the page answers it: the player view the haptics back-end asks for
/// feedback exists, and its feedback is a short vibration of the phone (where the browser has
/// one; the haptics switch is checked before the bridge is asked). Everything else is missing,
/// as on the desktop.
class PageBridge final : public TBCore::AndroidBridge {
public:
    AndroidObject FindClass(const std::string& className) override {
        if (className == "android.view.HapticFeedbackConstants")
            return {FEEDBACK_CLASS};
        if (className == TBHaptics::Haptics::HapticsAndroid::PLAYER_CLASS)
            return {PLAYER_CLASS};
        return {};
    }
    int32_t GetStaticIntField(AndroidObject cls, const std::string& field) override {
        return cls.id == FEEDBACK_CLASS && field == "VIRTUAL_KEY" ? 1 : 0;
    }
    AndroidObject GetStaticObjectField(AndroidObject cls, const std::string& field) override {
        return cls.id == PLAYER_CLASS && field == "currentActivity" ? AndroidObject{ACTIVITY}
                                                                    : AndroidObject{};
    }
    AndroidObject GetObjectField(AndroidObject object, const std::string& field) override {
        return object.id == ACTIVITY &&
                       field == TBHaptics::Haptics::HapticsAndroid::PLAYER_VIEW_FIELD
                   ? AndroidObject{PLAYER_VIEW}
                   : AndroidObject{};
    }
    bool CallBoolMethod(AndroidObject object, const std::string& method,
                        const std::vector<int32_t>&) override {
        if (object.id != PLAYER_VIEW || method != "performHapticFeedback")
            return false;
        // A key click's worth: 12 ms.
        return EM_ASM_INT({
                   if (!navigator.vibrate)
                       return 0;
                   try {
                       return navigator.vibrate(12) ? 1 : 0;
                   } catch (e) {
                       return 0;
                   }
               }) != 0;
    }

private:
    static constexpr uint64_t FEEDBACK_CLASS = 1, PLAYER_CLASS = 2, ACTIVITY = 3, PLAYER_VIEW = 4;
};

/// Tells the page when a race starts and ends (the page keeps the screen awake meanwhile).
void WatchRace() {
    static bool racing = false;
    const GameController* controller = GameController::Instance();
    using State = GameController::GameState;
    const bool now = controller && !controller->IsPaused() &&
                     (controller->GetGameState() == State::PRE_RACE ||
                      controller->GetGameState() == State::RACE);
    if (now == racing)
        return;
    racing = now;
    EM_ASM(
        {
            if (Module.onRacing)
                Module.onRacing(!!$0);
        },
        now);
}

}  // namespace

void InstallBrowserBridges() {
    TBCore::AndroidBridge::SetCurrent(std::make_unique<PageBridge>());
    engine::BrowserApp::SetFrameHook(&WatchRace);
}

void ShowStartFailure() {
    EM_ASM({
        if (Module.onStartFailed)
            Module.onStartFailed();
    });
}
