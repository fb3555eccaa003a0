/*
 * Checks haptic feedback by counting the calls that reach a recorded Java bridge. The fixture
 * starts a Bootstrap, takes its haptics manager and lays out two buttons, one of them tagged to
 * stay silent. Feedback is requested directly, by taps sent through the input queue, or in bursts
 * that run as sequences over several frames. The on/off switch lives in the save data and is read
 * again after an engine reset.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Bootstrap.h"
#include "game/services/Tobrin.h"
#include "game/services/haptics/HapticsAndroid.h"
#include "game/services/haptics/HapticsManager.h"

using namespace engine;
using TBHaptics::Haptics::HapticsAndroid;
using TBHaptics::Haptics::HapticsManager;
using TBHaptics::Haptics::HapticType;

namespace {

// Screen points on the play button, on the button tagged to stay silent, and on no control.
constexpr Vector2 PLAY_BUTTON{300, 200};
// Both points are the centres of their buttons. A button at x 600 that is 400 wide reaches from
// 600 to 1000, so its middle is 800; y runs from 100 to 300.
constexpr Vector2 QUIET_BUTTON{800, 200};
constexpr Vector2 OUTSIDE{500, 1500};

class HapticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        GameObject::Create("Bootstrap")->AddComponent<TBCore::Bootstrap>();
        m_manager = TBCore::Bootstrap::Instance()->GetHapticsManager();
        ASSERT_NE(m_manager, nullptr);
        // A canvas in screen pixels with two buttons side by side.
        Input::SetScreenSize({1080, 1920});
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // The reference resolution equals the screen size, so button positions and tap points
        // share the same units.
        canvas->SetReferenceResolution({1080, 1920});
        MakeButton("PlayButton", canvas, {100, 100});
        MakeButton("QuietButton", canvas, {600, 100})
            ->SetTag(HapticsManager::TAG_DONT_TRIGGER_HAPTIC);
        // Starting the Bootstrap may already have used the bridge; clearing here lets each test
        // count from zero.
        Bridge().ClearCalls();
    }
    GameObject* MakeButton(const std::string& name, Canvas* canvas, Vector2 position) {
        GameObject* go = GameObject::Create(name, canvas->GetTransform());
        auto* rect = go->AddComponent<RectTransform>();
        // Anchors and pivot in the corner make the anchored position the button's own corner,
        // which keeps the tap points easy to work out.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta({400, 200});
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        return go;
    }
    static int Feedbacks() { return Bridge().Count("CallBoolMethod", "performHapticFeedback"); }
    /// A press and release of the primary button at a screen point.
    void Tap(Vector2 point) {
        Input::QueueEvent({InputEvent::Kind::PointerDown, point, 0, {}});
        // The press and the release are handled in separate frames, as for a real tap.
        Frames(1);
        Input::QueueEvent({InputEvent::Kind::PointerUp, point, 0, {}});
        Frames(1);
    }
    HapticsManager* m_manager = nullptr;
};

}  // namespace

TEST_F(HapticsTest, TheAndroidBackEndAsksThePlayerViewForVirtualKeyFeedback) {
    Bridge().ClearCalls();
    HapticsAndroid android;
    const auto& calls = Bridge().Calls();
    // The constructor alone makes these five calls: it looks up the feedback constant, then the
    // player class, its current activity and the view. The order is part of the check.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].target, "android.view.HapticFeedbackConstants");
    EXPECT_EQ(calls[1].member, "VIRTUAL_KEY");
    EXPECT_EQ(calls[2].target, HapticsAndroid::PLAYER_CLASS);
    EXPECT_EQ(calls[3].member, "currentActivity");
    EXPECT_EQ(calls[4].member, HapticsAndroid::PLAYER_VIEW_FIELD);
    EXPECT_TRUE(android.IsSupported());
    android.Trigger(HapticType::HEAVY);
    // A trigger adds just one call, so the objects found in the constructor are reused. Its only
    // argument is the constant's value, even for HEAVY.
    ASSERT_EQ(Bridge().Calls().size(), 6u);
    EXPECT_EQ(Bridge().Calls()[5].args, std::vector<int32_t>{android.HapticFeedbackConstantsKey});
    EXPECT_TRUE(m_manager->Supported());
}

TEST_F(HapticsTest, RequestedAndAutomaticFeedbackWhileTheSwitchIsOn) {
    EXPECT_TRUE(TBCore::Umbrella::Instance().Haptics()->GetEnabled());  // default on
    Tobrin::TriggerHaptics(HapticType::SUCCESS);
    EXPECT_EQ(Feedbacks(), 1);
    Tap(PLAY_BUTTON);
    EXPECT_EQ(Feedbacks(), 2) << "a tap on a control gives one selection feedback";
    Tap(QUIET_BUTTON);
    EXPECT_EQ(Feedbacks(), 2) << "a control tagged to stay silent gives none";
    Tap(OUTSIDE);
    EXPECT_EQ(Feedbacks(), 2) << "a tap outside any control gives none";
}

TEST_F(HapticsTest, SwitchOffSuppressesRequestedAutomaticAndBurstFeedback) {
    TBCore::Umbrella::Instance().Haptics()->SetEnabled(false);
    // The default of true would show if nothing had been stored, so false proves that the switch
    // was written.
    EXPECT_FALSE(Tobrin::GetBool("haptic_enabled", true));
    Tobrin::TriggerHaptics(HapticType::SELECTION);
    Tap(PLAY_BUTTON);
    m_manager->TriggerBurst(3, 0.2f, HapticType::LIGHT);
    EXPECT_EQ(SequenceScheduler::Count(), 1u) << "the burst still runs its waits";
    // One second is longer than three waits of at most 0.2 s, so the sequence must have ended.
    Frames(60);
    EXPECT_EQ(SequenceScheduler::Count(), 0u);
    EXPECT_EQ(Feedbacks(), 0);

    // The switch is kept in the save data, so it survives a restart.
    Tobrin::Save();
    // The reset drops the Bootstrap and its manager; the new one can know the switch only from the
    // save made just before.
    Engine::Get().Reset();
    GameObject::Create("Bootstrap")->AddComponent<TBCore::Bootstrap>();
    EXPECT_FALSE(TBCore::Umbrella::Instance().Haptics()->GetEnabled());
}

TEST_F(HapticsTest, ABurstGivesEachFeedbackFollowedByAShortWait) {
    m_manager->TriggerBurst(3, 0.2f, HapticType::LIGHT);
    EXPECT_EQ(Feedbacks(), 1) << "the first feedback comes at once";
    Frames(40);  // 0.67 s: more than three waits of at most 0.2 s
    EXPECT_EQ(Feedbacks(), 3);
    EXPECT_EQ(SequenceScheduler::Count(), 0u);
    m_manager->TriggerBurst(0, 0.2f, HapticType::LIGHT);
    Frames(2);
    EXPECT_EQ(Feedbacks(), 3) << "an amount of 0 gives none";
}

TEST_F(HapticsTest, WithoutABackEndNothingIsTriggered) {
    // This manager is added by hand and not set up by the Bootstrap, so it has no back end;
    // triggering it must do nothing.
    HapticsManager* bare = GameObject::Create("BareHaptics")->AddComponent<HapticsManager>();
    EXPECT_FALSE(bare->Supported());
    bare->Trigger(HapticType::MEDIUM);
    EXPECT_EQ(Feedbacks(), 0);
}
