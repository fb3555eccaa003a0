/*
 * Checks when the Analytics component starts the social network and analytics SDKs and when it
 * reports activations. The desktop versions of both SDKs count the calls they receive and finish
 * their start later, so the tests can act before, at and after completion.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "game/services/platform/Analytics.h"

using namespace engine;
using namespace TBGameplay;

class AnalyticsTest : public ServicesTest {
protected:
    static SocialNetworkSdkDesktop& Social() {
        // The cast to a reference throws if another SDK is current, so a wrong setup fails at
        // once.
        return dynamic_cast<SocialNetworkSdkDesktop&>(SocialNetworkSdk::Current());
    }
    static AnalyticsSdkDesktop& Sdk() {
        return dynamic_cast<AnalyticsSdkDesktop&>(AnalyticsSdk::Current());
    }
};

TEST_F(AnalyticsTest, StartsBothSdksAndReportsActivationsOnlyAfterInitialisation) {
    // A different rate is set first, so the 60 below can come only from the component.
    Time::SetTargetFrameRate(-1);
    Analytics* analytics = GameObject::Create("Analytics")->AddComponent<Analytics>();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(Social().InitCalls(), 1);
    EXPECT_EQ(Sdk().InitializeCalls(), 0) << "the analytics SDK starts on the first frame";

    // A return to the foreground before the social network has finished reports nothing.
    analytics->OnApplicationPause(false);
    EXPECT_EQ(Social().Activations(), 0);

    Frames(2);  // the desktop SDK completes one frame later
    EXPECT_EQ(Sdk().InitializeCalls(), 1);
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().Activations(), 1) << "the completion reports the first activation";

    Engine::Get().SetPaused(true);
    EXPECT_EQ(Social().Activations(), 1) << "nothing on pause";
    Engine::Get().SetPaused(false);
    // One activation came from the completion and one from this return to the foreground.
    EXPECT_EQ(Social().Activations(), 2);
}

TEST_F(AnalyticsTest, ACompletionAfterTheComponentIsGoneIsIgnored) {
    Analytics* analytics = GameObject::Create("Analytics")->AddComponent<Analytics>();
    // The component goes while its completion is still pending. The late completion must still
    // mark the SDK as initialised but must not reach the destroyed component.
    Engine::DestroyImmediate(analytics->GetGameObject());
    Social().CompleteInitialisation();
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().Activations(), 0);
}
