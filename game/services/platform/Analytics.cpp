/*
 * Starts two SDKs at different moments: the social network on creation, with a callback when it is
 * ready, and analytics on the first frame.
 */
#include "game/services/platform/Analytics.h"

#include "engine/core/Time.h"
#include "game/services/platform/AnalyticsSdk.h"
#include "game/services/platform/SocialNetworkSdk.h"

namespace TBGameplay {

void Analytics::Awake() {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // The callback may run after this component is destroyed, so it captures a reference it can
    // test instead of the raw pointer.
    engine::Ref<Analytics> self(this);
    SocialNetworkSdk::Current().Init([self] {
        if (Analytics* analytics = self.Get())
            analytics->OnSocialNetworkInitialised();
    });
}

void Analytics::Start() {
    AnalyticsSdk::Current().Initialize();
}

void Analytics::OnSocialNetworkInitialised() {
    SocialNetworkSdk& sdk = SocialNetworkSdk::Current();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
}

void Analytics::OnApplicationPause(bool paused) {
    SocialNetworkSdk& sdk = SocialNetworkSdk::Current();
    // A resume before initialisation is skipped; OnSocialNetworkInitialised reports that
    // activation later.
    if (!paused && sdk.IsInitialized())
        sdk.ActivateApp();
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Analytics, Analytics);
