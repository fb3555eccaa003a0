/*
 * Drives a UIAnimator over a real Animator with a small JSON controller and checks when finish
 * callbacks fire and how the position is adjusted. A request goes through PlayAnimation, the
 * animator advances with the frames, and the finished callbacks append their tags to a list.
 * Counts and order in that list show lost, repeated or misdirected callbacks. Sixty frames make
 * one second, the length of "Slide".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "game/core/UIAnimator.h"

using namespace engine;
using TBCore::UI::UIAnimator;

namespace {
// "Slide" moves x from 100 to 0 over one second; "Flash" is a zero-length clip; "Idle" loops.
const char* SCREEN = R"({"defaultState": "Idle", "states": [
    {"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "Slide", "clip": {"length": 1, "curves": [
        {"property": "localPosition.x", "curve": [[0, 100, -100, -100], [1, 0, -100, -100]]}]}},
    {"name": "Flash", "clip": {"length": 0}},
    {"name": "Hidden"}]})";

class UIAnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_go = GameObject::Create("Screen");
        // Inactive during assembly, so the components awake with the controller and the state list
        // already in place.
        m_go->SetActive(false);
        m_animator = m_go->AddComponent<Animator>();
        std::string error;
        m_animator->SetController(
            AnimatorController::FromJson(nlohmann::json::parse(SCREEN), "screen", error));
        m_ui = m_go->AddComponent<UIAnimator>();
        // The order fixes the indices used below: Idle 0, Slide 1, Flash 2. "Hidden" is left out
        // so that a request for it can be refused.
        for (const char* name : {"Idle", "Slide", "Flash"})
            m_ui->AddState(name);
        m_go->SetActive(true);
        Frames(1);
    }
    // The tag is appended on every call, so a callback that fires twice leaves two entries.
    std::function<void()> Count(const char* tag) {
        return [this, tag] { m_finished.push_back(tag); };
    }
    GameObject* m_go = nullptr;
    Animator* m_animator = nullptr;
    UIAnimator* m_ui = nullptr;
    std::vector<std::string> m_finished;
};
}  // namespace

TEST_F(UIAnimatorTest, FinishCallbackFiresOnceAfterTheStateEnds) {
    m_ui->PlayAnimation("Slide", Count("slide"));
    Frames(30);
    EXPECT_TRUE(m_finished.empty());
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Slide");
    Frames(40);
    EXPECT_EQ(m_finished, std::vector<std::string>{"slide"});
    // Runs on well past the end to show that the callback was dropped after its one call.
    Frames(30);
    EXPECT_EQ(m_finished.size(), 1u);
}

TEST_F(UIAnimatorTest, RefusedRequestsNeverCallBack) {
    m_ui->PlayAnimation("Hidden", Count("unlisted"));  // in the controller, not in the list
    m_animator->SetEnabled(false);
    m_ui->PlayAnimation("Slide", Count("disabled"));
    // Enabled again at once, so a request that had merely been queued would get its chance to run
    // and be caught.
    m_animator->SetEnabled(true);
    GameObject* parent = GameObject::Create("Parent");
    m_go->GetTransform()->SetParent(parent->GetTransform());
    // The screen's own flag stays on; it is inactive only through its parent.
    parent->SetActive(false);
    m_ui->PlayAnimation("Slide", Count("inactive"));
    parent->SetActive(true);
    // Two seconds outlast every finite clip here, so an accepted request would have finished by
    // now.
    Frames(120);
    EXPECT_TRUE(m_finished.empty());
    EXPECT_TRUE(m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(UIAnimatorTest, CheckIsPlayingFirstKeepsTheRunningRequest) {
    m_ui->PlayAnimation("Slide", Count("first"));
    Frames(10);
    m_ui->PlayAnimation("Slide", Count("second"), 0.0f, true);
    // Frame 80 is past the end even if the second request had restarted the clip at frame 10, so
    // the tag shows which request survived.
    Frames(70);
    EXPECT_EQ(m_finished, std::vector<std::string>{"first"});
}

TEST_F(UIAnimatorTest, ZeroLengthStateFinishesOnTheFrameAfterItBecameActive) {
    m_ui->PlayAnimation("Flash", Count("flash"));
    Frames(1);  // the animator reports the state: it becomes active
    EXPECT_TRUE(m_finished.empty());
    Frames(1);
    EXPECT_EQ(m_finished, std::vector<std::string>{"flash"});
}

TEST_F(UIAnimatorTest, OverrideFirstPositionBlendsFromWhereTheScreenStood) {
    m_ui->GetAnimationList()[1].overrideFirstPosition = true;
    m_go->GetTransform()->SetLocalPosition({-50, 7, 0});
    m_ui->PlayAnimation("Slide");
    // Without the override the clip would put x near 100 on this frame.
    Frames(1);
    EXPECT_NEAR(m_go->GetTransform()->LocalPosition().x, -50, 1e-3f) << "starts where it stood";
    Frames(30);
    float mid = m_go->GetTransform()->LocalPosition().x;
    EXPECT_GT(mid, -50.0f);
    // Halfway through, the clip alone gives about 50, so a smaller value shows that the old
    // position still has weight.
    EXPECT_LT(mid, 50.0f);
    Frames(40);
    EXPECT_NEAR(m_go->GetTransform()->LocalPosition().x, 0, 1e-3f)
        << "ends on the animated position";
}

TEST_F(UIAnimatorTest, RelativePositionAddsTheStartPosition) {
    m_ui->GetAnimationList()[1].isPositionRelative = true;
    m_go->GetTransform()->SetLocalPosition({20, 0, 0});
    m_ui->PlayAnimation("Slide");
    Frames(70);
    // The clip ends at 0, and the starting 20 is added to it.
    EXPECT_NEAR(m_go->GetTransform()->LocalPosition().x, 20, 1e-3f);
}

TEST_F(UIAnimatorTest, ACallbackThatRequestsTheNextStateKeepsItsOwn) {
    // The new request is made while the old one is finishing, so clearing the old callback must
    // not erase the one just set.
    m_ui->PlayAnimation("Flash", [this] {
        m_finished.push_back("flash");
        m_ui->PlayAnimation("Slide", Count("slide"));
    });
    Frames(100);
    EXPECT_EQ(m_finished, (std::vector<std::string>{"flash", "slide"}));
}

TEST_F(UIAnimatorTest, StatesEnteredByTheAnimatorAreFollowed) {
    // Goes straight to the animator, past UIAnimator, which has to notice the state by itself.
    m_animator->Play("Flash", 0, 0.0f);
    Frames(2);
    EXPECT_EQ(m_ui->GetCurrentAnim(), "Flash");
    EXPECT_TRUE(m_ui->HasAnimationStateWithName("Slide"));
    // Replaces the name in entry 2, so "Flash" drops out of the list although the controller still
    // has it.
    m_ui->ChangeAnimaState(2, "Hidden");
    EXPECT_FALSE(m_ui->HasAnimationStateWithName("Flash"));
}

TEST_F(UIAnimatorTest, DisablingStopsTheAnimatorAndEnablingResumes) {
    m_ui->PlayAnimation("Slide");
    Frames(31);
    m_go->SetActive(false);
    Frames(30);
    m_go->SetActive(true);
    EXPECT_TRUE(m_animator->Enabled());
    float t = m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // 31 frames reach about 0.5. Had the 30 inactive frames counted, the time would be near 1.
    EXPECT_NEAR(t, 0.5f, 0.05f) << "resumed where it was";
}
