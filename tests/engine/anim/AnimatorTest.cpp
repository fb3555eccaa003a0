// The animator's state machine: normalised time, exit transitions, events per pass, zero-length
// clips, enabled flag, speed, layers and its place in the frame.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AnimProbe.h"
#include "EngineFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// FromJson gives its reason in error and returns null when the controller is unusable. EXPECT_TRUE
// only records the failure, so the null pointer still goes back to the caller. Text that is not
// JSON at all makes parse throw before FromJson runs.
std::shared_ptr<AnimatorController> Controller(const char* json) {
    std::string error;
    auto c =
        AnimatorController::FromJson(nlohmann::json::parse(json), "test.controller.json", error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Each test builds its actors with Make, drives them by Update or by whole engine frames, then
// compares the reported time, the pose and the calls the probe recorded. Normalised time is
// counted in clip lengths, so one second of a two-second clip adds 0.5.
class AnimatorTest : public EngineTest {
protected:
    /// An object with an animator running json and a probe that receives its events.
    Animator* Make(const char* json, const char* name = "Actor") {
        GameObject* go = GameObject::Create(name);
        // m_probe follows the latest Make. A test that builds two animators and still needs the
        // first one's record has to copy the pointer before the second call.
        m_probe = go->AddComponent<AnimProbe>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(Controller(json));
        return a;
    }
    // The value is not wrapped to 0..1: the whole part counts finished passes, so 1.25 on a
    // looping clip is a quarter into its second pass.
    static float Time(const Animator* a, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    }
    // Not owned: the scene object holds the probe, so the pointer dangles once that object is
    // destroyed and must be set again by Make before use.
    AnimProbe* m_probe = nullptr;
};

// A two-second clip moving x from 0 to 2 at one unit per second.
const char* RUN = R"({"states": [
    {"name": "Idle"},
    {"name": "Run", "clip": {"length": 2, "curves": [
        {"property": "localPosition.x", "curve": [[0, 0, 1, 1], [2, 2, 1, 1]]}]}}]})";

TEST_F(AnimatorTest, PlayFromHalfwayReportsItAndEndsAfterHalfTheLength) {
    Animator* manual = Make(RUN, "Manual");
    manual->Play("Run", 0, 0.5f);
    AnimatorStateInfo info = manual->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, HashName("Run"));
    // States listed without a "layers" array belong to a layer called "Base Layer", and IsName
    // accepts both the short name and the one qualified by layer.
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f) << "the time is reported before any advance";
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_FALSE(info.loop);
    manual->Update(1.0f);
    EXPECT_FLOAT_EQ(Time(manual), 1.0f);
    EXPECT_FLOAT_EQ(manual->GetTransform()->LocalPosition().x, 2.0f);
    manual->Update(1.0f);
    EXPECT_FLOAT_EQ(Time(manual), 1.5f) << "a one-shot keeps counting past its end";
    EXPECT_FLOAT_EQ(manual->GetTransform()->LocalPosition().x, 2.0f) << "and holds its last pose";

    // The same through the engine's frames: 60 frames of 1/60 s are half of two seconds.
    Animator* framed = Make(RUN, "Framed");
    framed->Play("Run", 0, 0.5f);
    // After 59 frames the time is 0.5 + 59 / 120, about 0.992, still short of the end. The 60th
    // frame brings it to 1.0, within rounding of the summed steps.
    Frames(59);
    EXPECT_LT(Time(framed), 1.0f);
    Frames(1);
    EXPECT_NEAR(Time(framed), 1.0f, 1e-5f);
}

// Pins the order inside a frame: script Update, then the animator's advance, then LateUpdate. With
// 0.1 s frames each advance adds 0.05, so the first Update still reads 0 while the first
// LateUpdate already sees x at 0.1.
TEST_F(AnimatorTest, StateReadInUpdateShowsTheLastAdvanceAndLateUpdateSeesThePose) {
    Animator* a = Make(RUN);
    a->Play("Run", 0, 0.0f);
    Frames(3, 0.1f);
    ASSERT_EQ(m_probe->m_timesSeenInUpdate.size(), 3u);
    EXPECT_FLOAT_EQ(m_probe->m_timesSeenInUpdate[0], 0.0f);
    EXPECT_FLOAT_EQ(m_probe->m_timesSeenInUpdate[1], 0.05f);
    EXPECT_FLOAT_EQ(m_probe->m_timesSeenInUpdate[2], 0.1f);
    ASSERT_EQ(m_probe->m_xSeenInLateUpdate.size(), 3u);
    // x moves one unit per second, so after the first and third advances it equals the elapsed 0.1
    // s and 0.3 s.
    EXPECT_NEAR(m_probe->m_xSeenInLateUpdate[0], 0.1f, 1e-5f);
    EXPECT_NEAR(m_probe->m_xSeenInLateUpdate[2], 0.3f, 1e-5f);
}

// Play with no time is a request to be in a state and does nothing if that state is already
// running. Play with a time always seeks, which also makes the event at time 0 due again.
TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    Animator* a = Make(R"({"states": [{"name": "Idle"},
        {"name": "Run", "clip": {"length": 1, "events": [{"time": 0, "function": "Ping"}]}}]})");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"))
        << "the default state is the first";
    a->Play("Run");
    // This first advance after entry passes time 0 and fires the first Ping. The event is raised
    // by the advance, not by Play.
    a->Update(0.5f);
    a->Play("Run");
    EXPECT_FLOAT_EQ(Time(a), 0.5f) << "playing the running state again leaves it running";
    a->Update(0.1f);
    // Giving a time restarts the state even though it is running: the time falls from 0.6 to 0 at
    // once, and the next Update fires the second Ping.
    a->Play("Run", 0, 0.0f);
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    a->Update(0.1f);
    EXPECT_EQ(m_probe->m_calls, (std::vector<std::string>{"Ping", "Ping"}))
        << "a restart passes the entry event again";

    LogCapture log;
    a->Play("Sprint", 0, 0.0f);
    EXPECT_TRUE(log.Contains("no state \"Sprint\"", LogLevel::Warning));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Run"))
        << "an unknown name changes nothing";
}

// An exit is taken at the exact moment its exitTime is reached, not at the end of the step, so the
// unused seconds go to the next state and are measured against that state's own length.
TEST_F(AnimatorTest, ExitTransitionsEnterTheNextStateAndCarryTheRestOfTheStep) {
    Animator* a = Make(R"({"defaultState": "intro", "states": [
        {"name": "intro", "clip": {"length": 1}, "exit": {"to": "idle", "exitTime": 1}},
        {"name": "idle", "clip": {"length": 2, "wrapMode": "Loop"}},
        {"name": "blink", "clip": {"length": 1, "wrapMode": "Loop"}, "exit": {"to": "idle", "exitTime": 0.5}}]})");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("intro"));
    a->Update(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("intro"));
    // 0.5 + 0.75 = 1.25 s, which is 0.25 s beyond the exit at 1. Idle is two seconds long, so
    // those 0.25 s become 0.125.
    a->Update(0.75f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f)
        << "the 0.25 s past the exit play on in the next state";

    // A looping state entered past its exit point plays round once more before leaving.
    a->Play("blink", 0, 0.75f);
    // Starting at 0.75, the exit point at 0.5 is already behind, so the next one is 1.5. The first
    // half second stops at 1.25; the second crosses 1.5 with 0.25 s left over, again 0.125 of
    // idle.
    a->Update(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("blink"));
    EXPECT_FLOAT_EQ(Time(a), 1.25f);
    a->Update(0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(Time(a), 0.125f);
}

// The exits give no exitTime and are taken when the clip ends. 2.75 s is therefore one second of
// A, one of B and 0.75 of C, and each state's event at 0.5 is fired before the step moves on.
TEST_F(AnimatorTest, OneLargeStepRunsAChainOfStatesAndTheirEventsInOrder) {
    Animator* a = Make(R"({"states": [
        {"name": "A", "clip": {"length": 1, "events": [{"time": 0.5, "function": "Hit", "int": 1}]},
         "exit": {"to": "B"}},
        {"name": "B", "clip": {"length": 1, "events": [{"time": 0.5, "function": "Hit", "int": 2}]},
         "exit": {"to": "C"}},
        {"name": "C", "clip": {"length": 1, "wrapMode": "Loop",
                                "events": [{"time": 0.5, "function": "Hit", "int": 3}]}}]})");
    a->Update(2.75f);
    EXPECT_EQ(m_probe->m_hits, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("C"));
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
}

// A one-second looping clip with events at its start, a quarter in and its end, played for
// about 9.6 s in steps of different sizes: every pass fires each event exactly once.
TEST_F(AnimatorTest, LoopEventsFireOncePerPassWhateverTheStep) {
    // Each case covers roughly the same stretch of time, from steps much shorter than a pass to a
    // single step spanning nine of them. The 0.25 s case ends at 9.5 s, which still lies after the
    // last expected event at 9.25 s.
    struct Case {
        float step;
        int steps;
    };
    const Case cases[] = {{1.0f / 60.0f, 576}, {0.02f, 480}, {0.25f, 38},
                          {0.3f, 32},          {2.4f, 4},    {9.6f, 1}};
    // Nine full passes give 0, 1, 2 each. The tenth has reached its start at 9.0 and its quarter
    // at 9.25 but not its end at 10, hence the extra 0, 1.
    std::vector<int> expected;
    for (int pass = 0; pass < 9; ++pass)
        expected.insert(expected.end(), {0, 1, 2});
    expected.insert(expected.end(), {0, 1});
    for (const Case& c : cases) {
        // The events are listed out of time order on purpose, yet must fire as 0, 1, 2. At a loop
        // seam the end event of one pass comes before the start event of the next.
        Animator* a = Make(R"({"states": [{"name": "Spin", "clip": {"length": 1, "wrapMode": "Loop",
            "events": [{"time": 1, "function": "Hit", "int": 2}, {"time": 0, "function": "Hit", "int": 0},
                       {"time": 0.25, "function": "Hit", "int": 1}]}}]})");
        for (int i = 0; i < c.steps; ++i)
            a->Update(c.step);
        EXPECT_EQ(m_probe->m_hits, expected) << "step " << c.step;
        // Removes the finished actor before the next case builds its own, so each comparison sees
        // the hits of one step size.
        Engine::DestroyImmediate(a->GetGameObject());
    }
}

TEST_F(AnimatorTest, OneShotAndPingPongEventsFireOncePerPass) {
    Animator* once = Make(R"({"states": [{"name": "Pop", "clip": {"length": 1,
        "events": [{"time": 0.5, "function": "Hit", "int": 1}, {"time": 1, "function": "Hit", "int": 9}]}}]})");
    // A step of a hundred clip lengths still makes one pass of a one-shot, and the two later
    // updates, which only hold the end, must not fire its events again.
    once->Update(100.0f);
    once->Update(0.5f);
    once->Update(1.0f);
    EXPECT_EQ(m_probe->m_hits, (std::vector<int>{1, 9}))
        << "a one-shot has one pass, held end included";
    // The next Make replaces m_probe, and the first animator's count is checked again at the end.
    AnimProbe* onceProbe = m_probe;

    // Out and back are two passes: the event inside meets the playback on both, the ends once each.
    Animator* bounce =
        Make(R"({"states": [{"name": "Swing", "clip": {"length": 1, "wrapMode": "PingPong",
        "curves": [{"property": "localPosition.x", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]}],
        "events": [{"time": 0.25, "function": "Hit", "int": 1}, {"time": 1, "function": "Hit", "int": 2}]}}]})");
    // 1.5 s goes out past 0.25 and the end at 1, giving hits 1 and 2, and stops half-way back.
    bounce->Update(1.5f);
    EXPECT_NEAR(bounce->GetTransform()->LocalPosition().x, 0.5f, 1e-5f) << "half-way back";
    // From 1.5 to 3.5 the swing meets the inner event at 1.75 on the way back and at 2.25 on the
    // way out, then the end at 3, adding 1, 1, 2. The next meeting, at 3.75, is not reached.
    bounce->Update(2.0f);
    EXPECT_EQ(m_probe->m_hits, (std::vector<int>{1, 2, 1, 1, 2}));
    EXPECT_EQ(onceProbe->m_hits.size(), 2u);
}

// Each event carries one kind of argument, and the probe writes what it received as text, so the
// call list checks the value and the order together. "Nobody" matches no method of the probe.
TEST_F(AnimatorTest, EventArgumentsReachTheMethods) {
    Animator* a = Make(R"({"states": [{"name": "Talk", "clip": {"length": 1, "events": [
        {"time": 0.1, "function": "Hit", "int": 7}, {"time": 0.2, "function": "Note", "string": "hello"},
        {"time": 0.3, "function": "Weigh", "float": 0.5}, {"time": 0.4, "function": "Flag", "bool": true},
        {"time": 0.5, "function": "Ping"}, {"time": 0.6, "function": "Nobody"}]}}]})");
    LogCapture log;
    a->Update(0.7f);
    // A second run makes every event due again. The calls must double while the missing receiver's
    // warning must not.
    a->Play("Talk", 0, 0.0f);
    a->Update(0.7f);
    std::vector<std::string> once{"Hit 7", "Note hello", "Weigh 0.500000", "Flag true", "Ping"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(m_probe->m_calls, twice);
    EXPECT_TRUE(log.Contains("\"Nobody\" has no receiver", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a missing receiver is reported once";
}

// Dividing a step by a length of zero has no usable result, so such a state poses once, fires its
// events once and reads as 1.0. With an exit it is left without using up any of the step.
TEST_F(AnimatorTest, ZeroLengthClips) {
    const char* json = R"({"states": [
        {"name": "Snap", "clip": {"length": 0,
            "curves": [{"property": "localPosition.y", "curve": [[0, 5, 0, 0]]}],
            "events": [{"time": 0, "function": "Ping"}]}},
        {"name": "SnapThenIdle", "clip": {"length": 0, "events": [{"time": 0, "function": "Ping"}]},
         "exit": {"to": "Idle", "exitTime": 1}},
        {"name": "Idle", "clip": {"length": 2}}]})";
    Animator* stay = Make(json, "Stay");
    AnimatorStateInfo info = stay->GetCurrentAnimatorStateInfo();
    EXPECT_FLOAT_EQ(info.length, 0.0f);
    ASSERT_EQ(stay->GetCurrentAnimatorClipInfo().size(), 1u);
    EXPECT_FLOAT_EQ(stay->GetCurrentAnimatorClipInfo()[0].clip->Length(), 0.0f);
    // Repeated updates check that the event at time 0 fires on entry and not again on every step
    // that holds the state.
    for (int i = 0; i < 5; ++i)
        stay->Update(0.1f);
    info = stay->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Snap"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f)
        << "a zero-length state reads as played out, never NaN";
    EXPECT_FLOAT_EQ(stay->GetTransform()->LocalPosition().y, 5.0f);
    EXPECT_EQ(m_probe->m_calls, (std::vector<std::string>{"Ping"}));

    Animator* leave = Make(json, "Leave");
    // Snap is the default state here too, but Play replaces it before any update, so the single
    // Ping comes from SnapThenIdle.
    leave->Play("SnapThenIdle", 0, 0.0f);
    // The zero-length state takes none of the 0.5 s, so all of it plays in the two-second Idle:
    // 0.5 / 2 = 0.25.
    leave->Update(0.5f);
    EXPECT_EQ(m_probe->m_calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(leave->GetCurrentAnimatorStateInfo().IsName("Idle")) << "its exit leaves at once";
    EXPECT_FLOAT_EQ(Time(leave), 0.25f) << "with the whole step";

    // Exits between zero-length states that lead round in a ring stop after a bounded number.
    Animator* ring = Make(R"({"states": [{"name": "A", "exit": {"to": "B"}, "clip": {"length": 0}},
                                         {"name": "B", "exit": {"to": "A"}, "clip": {"length": 0}}]})");
    LogCapture log;
    // Neither A nor B consumes time, so following their exits would never use up the step. The
    // advance has to give up after a limit and log a warning for this call to return.
    ring->Update(0.1f);
    EXPECT_TRUE(log.Contains("exit transitions in one step", LogLevel::Warning));
}

// Switching the component, its object or its parent off must freeze the time and the pose alike,
// and switching back on must resume without restarting the state.
TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsTime) {
    enum How { DISABLE_COMPONENT, DEACTIVATE_OBJECT, DEACTIVATE_PARENT };
    for (How how : {DISABLE_COMPONENT, DEACTIVATE_OBJECT, DEACTIVATE_PARENT}) {
        GameObject* parent = GameObject::Create("Parent");
        Animator* a = Make(RUN);
        a->GetTransform()->SetParent(parent->GetTransform());
        a->Play("Run", 0, 0.0f);
        // 30 frames of 1/60 s are half a second, a quarter of the clip, with x at 0.5.
        Frames(30);
        ASSERT_NEAR(Time(a), 0.25f, 1e-5f);
        // Switches the animator through exactly one of the three routes, the same one for off and
        // on, so each case tests a single reason for being inactive.
        auto set = [&](bool on) {
            if (how == DISABLE_COMPONENT)
                a->SetEnabled(on);
            if (how == DEACTIVATE_OBJECT)
                a->GetGameObject()->SetActive(on);
            if (how == DEACTIVATE_PARENT)
                parent->SetActive(on);
        };
        set(false);
        Frames(30);
        // If a manual step ignored the disabled state, this second would move the time from 0.25
        // to 0.75.
        a->Update(1.0f);
        EXPECT_NEAR(Time(a), 0.25f, 1e-5f)
            << "case " << how << ": neither frames nor a manual step move it";
        EXPECT_NEAR(a->GetTransform()->LocalPosition().x, 0.5f, 1e-5f);
        set(true);
        Frames(30);
        EXPECT_NEAR(Time(a), 0.5f, 1e-5f) << "case " << how << ": it goes on from where it stopped";
        // Destroying the parent takes the animator below it along, which the count after the loop
        // relies on.
        Engine::DestroyImmediate(parent);
    }
    // Every animator of the three cases must have left the system's list when it was destroyed.
    EXPECT_EQ(AnimationSystem::Count(), 0u);
}

// The time moved is step * animator speed * state speed / length. With animator speed 0.5 on
// "Double", a step of 0.5 gives 0.5 * 0.5 * 2 = 0.5, the same as normal playback.
TEST_F(AnimatorTest, AnimatorAndStateSpeedsMultiply) {
    struct Case {
        float animatorSpeed;
        const char* state;
        float step;
        float expected;
    };
    // Negative speed depends on the wrap: a one-shot is held at 0, while a looping state runs on
    // below zero, so 0.25 s backwards reads -0.25.
    const Case cases[] = {
        {1.0f, "Normal", 0.5f, 0.5f},
        {2.0f, "Normal", 0.25f, 0.5f},
        {1.0f, "Double", 0.25f, 0.5f},
        {0.5f, "Double", 0.5f, 0.5f},
        {0.0f, "Double", 5.0f, 0.0f},
        {-1.0f, "Normal", 0.5f, 0.0f},  // a one-shot played backwards stops at its start
        {-1.0f, "Loop", 0.25f, -0.25f},
    };
    for (const Case& c : cases) {
        Animator* a = Make(R"({"states": [{"name": "Normal", "clip": {"length": 1}},
            {"name": "Double", "speed": 2, "clip": {"length": 1}},
            {"name": "Loop", "clip": {"length": 1}, "loop": true}]})");
        a->SetSpeed(c.animatorSpeed);
        a->Play(c.state, 0, 0.0f);
        a->Update(c.step);
        EXPECT_FLOAT_EQ(Time(a), c.expected) << c.state << " at animator speed " << c.animatorSpeed;
        Engine::DestroyImmediate(a->GetGameObject());
    }
}

// Both layers animate the same object. Where their curves share a property the later layer wins,
// and a property that only the earlier layer drives keeps that layer's value.
TEST_F(AnimatorTest, LayersRunTheirOwnStatesAndLaterLayersWriteLast) {
    Animator* a = Make(R"({"layers": [
        {"name": "Body", "states": [{"name": "Walk", "clip": {"length": 1, "wrapMode": "Loop", "curves": [
            {"property": "localPosition.x", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]]},
            {"property": "localPosition.y", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]]}]}}]},
        {"name": "Face", "states": [{"name": "Blank"}, {"name": "Wink", "clip": {"length": 0.5, "curves": [
            {"property": "localPosition.y", "curve": [[0, 7, 0, 0]]}]}}]}]})");
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Face"), 1);
    a->Play("Wink");  // found on the first layer that has it
    // Wink is half a second long, so 0.25 s puts it at 0.5. Walk writes 1 to x and y, then Wink
    // writes 7 over y alone. Walk also shows that playing Wink left the first layer's state as it
    // was.
    a->Update(0.25f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Wink"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.Wink"));
    EXPECT_FLOAT_EQ(Time(a, 1), 0.5f);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().y, 7.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(1).size() == 1 &&
                a->GetCurrentAnimatorClipInfo(0).size() == 1);
    // Naming the layer restricts the change to it. The state information is current straight after
    // Play, with no update in between.
    a->Play("Blank", 1, 0.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(1).empty()) << "an empty state plays no clip";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(1).length, 1.0f) << "and lasts a second";
}

// The handler runs in the middle of Update, so the animator must check after each event whether it
// is still in the same state, still enabled and still alive before going on with the step.
TEST_F(AnimatorTest, EventHandlersMayPlayDisableOrDestroy) {
    const char* json = R"({"states": [
        {"name": "Fire", "clip": {"length": 1, "events": [
            {"time": 0.2, "function": "Hit", "int": 1}, {"time": 0.4, "function": "Hit", "int": 2}]}},
        {"name": "Other", "clip": {"length": 1}}]})";
    // Playing another state from an event: the old state's later events do not fire.
    Animator* a = Make(json, "Player");
    // Hit 1 at 0.2 switches to Other. The rest of the 0.5 s step is dropped rather than played in
    // Other, which is why its time stays 0 and Hit 2 at 0.4 never comes.
    m_probe->m_onEvent = [a](AnimProbe&) { a->Play("Other", 0, 0.0f); };
    a->Update(0.5f);
    EXPECT_EQ(m_probe->m_hits, (std::vector<int>{1}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Other"));
    EXPECT_FLOAT_EQ(Time(a), 0.0f) << "the new state starts at the time it was given";

    Animator* b = Make(json, "Disabler");
    // Disabling takes effect at once: the event at 0.4 lies inside the same step but is no longer
    // fired.
    m_probe->m_onEvent = [b](AnimProbe&) { b->SetEnabled(false); };
    b->Update(0.5f);
    EXPECT_EQ(m_probe->m_hits, (std::vector<int>{1}));

    Animator* c = Make(json, "Destroyer");
    // The handler destroys the very object whose animator is calling it. m_probe points to that
    // object too, so it is not read after the frames below.
    m_probe->m_onEvent = [](AnimProbe& p) { Engine::DestroyImmediate(p.GetGameObject()); };
    // The Ref turns false when its animator is destroyed, so it can be tested afterwards where the
    // raw pointer c cannot.
    Ref<Animator> cRef(c);
    c->Play("Fire", 0, 0.0f);
    Frames(60);
    EXPECT_FALSE(cRef) << "destroyed inside its own event, without touching freed memory";
}

// A manual Update applies the pose immediately, without waiting for an engine frame: 0.02 s moves
// x to 0.02 and the time to 0.02 / 2 = 0.01.
TEST_F(AnimatorTest, FirstFrameNudgePosesBeforeTheFirstFrame) {
    Animator* a = Make(RUN);
    a->Play("Run", 0, 0.0f);
    a->Update(0.02f);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().x, 0.02f, 1e-6f);
    EXPECT_NEAR(Time(a), 0.01f, 1e-6f);
    a->Update(0.0f);
    EXPECT_NEAR(Time(a), 0.01f, 1e-6f) << "a zero step poses without moving time";
}

// With no controller there are no layers to advance or report, so the getters answer with a zero
// hash, an empty clip list and a layer count of 0. Asking such an animator to play something does
// log a warning.
TEST_F(AnimatorTest, AnAnimatorWithoutControllerIsQuiet) {
    GameObject* go = GameObject::Create("Bare");
    auto* a = go->AddComponent<Animator>();
    Frames(2);
    a->Update(1.0f);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().shortNameHash, 0);
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo().empty());
    EXPECT_EQ(a->LayerCount(), 0);
    LogCapture log;
    a->Play("Any");
    EXPECT_TRUE(log.Contains("no controller", LogLevel::Warning));
}

}  // namespace
