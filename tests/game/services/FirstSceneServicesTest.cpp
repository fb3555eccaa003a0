/*
 * Loads the race scene and checks that doing so starts the social and analytics services once each
 * and brings in the shared click-sound object.
 */
#include <gtest/gtest.h>

#include "../race/RaceFixture.h"
#include "engine/scene/GameObject.h"
#include "game/hud/AudioAutoButton.h"
#include "game/services/platform/Analytics.h"
#include "game/services/platform/AnalyticsSdk.h"
#include "game/services/platform/SocialNetworkSdk.h"

using namespace engine;
using namespace TBGameplay;

namespace {

class FirstSceneServicesTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The current SDKs are static and would carry their call counts from one test into the
        // next, so they are dropped both before and after.
        SocialNetworkSdk::SetCurrent(nullptr);
        AnalyticsSdk::SetCurrent(nullptr);
    }
    void TearDown() override {
        RaceTest::TearDown();
        SocialNetworkSdk::SetCurrent(nullptr);
        AnalyticsSdk::SetCurrent(nullptr);
    }
};

TEST_F(FirstSceneServicesTest, TheRaceSceneStartsTheSdksAndClicksEveryControl) {
    LoadRace(0);
    Frames(2);
    // Casting to a reference throws if the current SDK is not the desktop one, which fails the
    // test at this point.
    auto& social = dynamic_cast<SocialNetworkSdkDesktop&>(SocialNetworkSdk::Current());
    auto& analytics = dynamic_cast<AnalyticsSdkDesktop&>(AnalyticsSdk::Current());
    EXPECT_EQ(social.InitCalls(), 1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    EXPECT_EQ(analytics.InitializeCalls(), 1);

    GameObject* clicker = GameObject::Find("AudioAutoButton");
    ASSERT_NE(clicker, nullptr);
    EXPECT_NE(clicker->GetComponent<AudioAutoButton>(), nullptr)
        << "one automatic click sound covers every control";
}

}  // namespace
