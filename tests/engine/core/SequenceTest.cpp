/*
 * Checks when coroutine sequences start, resume and stop. StartSequence runs the body at once up
 * to its first co_await, and later frames resume it when its wait is over. Runner notes a label
 * and the frame number at each stage, so tests can compare both how far a sequence got and in
 * which frame. Stopping is tested through handles, through the component, by deactivation and by
 * destruction, with SequenceScheduler::Count showing whether anything is left.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
// Holds the sequences under test and the timeline they write. Marks gather across sequences on the
// same component, so tests clear them before starting a new stage.
class Runner : public Component {
public:
    std::vector<std::pair<const char*, uint64_t>> marks;  // (what, frame)
    void Mark(const char* what) { marks.emplace_back(what, Time::FrameCount()); }

    Sequence Zero() {
        Mark("begin");
        co_await WaitForSeconds(0.0f);
        Mark("after zero");
        co_await NextFrame();
        Mark("after next");
    }
    Sequence Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("done");
    }
    Sequence Inner() {
        Mark("inner begin");
        co_await WaitForSeconds(0.1f);
        Mark("inner end");
    }
    // Awaiting Inner runs it as part of this sequence; the last mark is made only when Inner has
    // finished.
    Sequence Outer() {
        Mark("outer begin");
        co_await Inner();
        Mark("outer end");
    }
    Sequence Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    Sequence StartedInFixed() {
        Mark("fixed begin");
        co_await WaitForSeconds(0.1f);
        Mark("fixed done");
    }
    void FixedUpdate() {
        if (!m_fixedStarted) {
            m_fixedStarted = true;
            StartSequence(StartedInFixed());
        }
    }
    // True means FixedUpdate starts nothing. A test sets it to false to arm one start from inside
    // a physics step.
    bool m_fixedStarted = true;
};

using SequenceTest = EngineTest;

TEST_F(SequenceTest, RunsAtOnceAndZeroWaitLastsToNextFrame) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Frames(1);  // frame 1
    // "begin" is marked in frame 1, inside this call. The zero wait still suspends and resumes in
    // frame 2, and NextFrame leads to frame 3.
    r->StartSequence(r->Zero());
    ASSERT_EQ(r->marks.size(), 1u);
    EXPECT_EQ(r->marks[0].second, 1u);
    Frames(1);
    ASSERT_EQ(r->marks.size(), 2u);
    EXPECT_EQ(r->marks[1].second, 2u);
    Frames(1);
    ASSERT_EQ(r->marks.size(), 3u);
    EXPECT_EQ(r->marks[2].second, 3u);
}

TEST_F(SequenceTest, WaitsInGameTime) {
    struct Case {
        float seconds;
        uint64_t frame;  // frame whose sequence pass resumes it (started in frame 0, time 0)
    };
    // At 1/60 s a frame, 0.5 s is 30 frames and 1 s is 60. 0.01 s is shorter than a frame and 1/60
    // s is exactly one, so both resume in frame 1; rounding must not push the latter to frame 2.
    for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.01f, 1}, Case{1.0f / 60.0f, 1}}) {
        // Starts each case from frame 0 and time 0, which the expected frame numbers rely on.
        Engine::Get().Reset();
        auto* r = GameObject::Create("R")->AddComponent<Runner>();
        r->StartSequence(r->Seconds(c.seconds));
        Frames(int(c.frame) + 2);
        ASSERT_EQ(r->marks.size(), 2u);
        EXPECT_EQ(r->marks[1].second, c.frame) << c.seconds;
    }
}

TEST_F(SequenceTest, WaitsAcrossFixedStepsWithTimeScale) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartSequence(r->Seconds(0.2f));
    // Set after the sequence has started, so the scale must also affect a wait already under way.
    Time::SetTimeScale(0.5f);
    Frames(23);
    EXPECT_EQ(r->marks.size(), 1u);
    Frames(2);  // 24 frames of 1/120 s of game time make 0.2 s
    EXPECT_EQ(r->marks.size(), 2u);
    EXPECT_EQ(r->marks[1].second, 24u);
}

// DeltaTime depends on who asks: the fixed step of 0.02 inside FixedUpdate, the frame time inside
// Update. A sequence begun within a step must still wait properly across ordinary frames: 0.1 s is
// about 6 frames, and 8 are run.
TEST_F(SequenceTest, StartedInsideAPhysicsStepSeesTheStepLength) {
    struct FixedReader : Component {
        void FixedUpdate() { seen = Time::DeltaTime(); }
        void Update() { frame = Time::DeltaTime(); }
        float seen = 0, frame = 0;
    };
    auto* f = GameObject::Create("F")->AddComponent<FixedReader>();
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->m_fixedStarted = false;
    Frames(2);
    EXPECT_FLOAT_EQ(f->seen, 0.02f);
    EXPECT_FLOAT_EQ(f->frame, 1.0f / 60.0f);
    ASSERT_EQ(r->marks.size(), 1u);  // begun in the second frame's physics step
    Frames(8);
    EXPECT_EQ(r->marks.size(), 2u);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToTheEnd) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartSequence(r->Outer());
    ASSERT_EQ(r->marks.size(), 2u);  // outer begin, inner begin, at once
    // 0.1 s takes 6 frames, so after 5 the inner wait is still on, and after 7 it is over.
    Frames(5);
    EXPECT_EQ(r->marks.size(), 2u);
    Frames(2);
    ASSERT_EQ(r->marks.size(), 4u);
    EXPECT_STREQ(r->marks[2].first, "inner end");
    EXPECT_STREQ(r->marks[3].first, "outer end");
    // The outer sequence goes on in the very frame in which the inner one ends, with no extra
    // frame between them.
    EXPECT_EQ(r->marks[2].second, r->marks[3].second);
}

TEST_F(SequenceTest, StopByHandleStopAllAndDeactivation) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    SequenceHandle h = r->StartSequence(r->Forever());
    Frames(2);
    // One tick from the start itself and one from each of the two frames.
    EXPECT_EQ(r->marks.size(), 3u);
    r->StopSequence(h);
    Frames(2);
    EXPECT_EQ(r->marks.size(), 3u);
    EXPECT_FALSE(SequenceScheduler::IsRunning(h));

    r->marks.clear();
    r->StartSequence(r->Forever());
    r->StartSequence(r->Forever());
    r->StopAllSequences();
    Frames(2);
    // Each sequence ticked once when started; neither was resumed after the stop.
    EXPECT_EQ(r->marks.size(), 2u);

    r->marks.clear();
    r->StartSequence(r->Forever());
    r->SetEnabled(false);  // disabling the component alone does not stop its sequences
    Frames(1);
    EXPECT_EQ(r->marks.size(), 2u);
    r->SetEnabled(true);
    r->GetGameObject()->SetActive(false);  // switching the object off does
    r->GetGameObject()->SetActive(true);
    Frames(3);
    // Activating the object again does not bring the sequence back: deactivation removed it for
    // good, as the count of 0 confirms.
    EXPECT_EQ(r->marks.size(), 2u);
    EXPECT_EQ(SequenceScheduler::Count(), 0u);
}

TEST_F(SequenceTest, DestroyStopsSequencesAndInactiveObjectsCannotStartThem) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartSequence(r->Forever());
    Engine::Destroy(r->GetGameObject());
    Frames(3);
    EXPECT_EQ(SequenceScheduler::Count(), 0u);
    GameObject* off = GameObject::Create("Off");
    auto* r2 = off->AddComponent<Runner>();
    off->SetActive(false);
    // The refused start returns a handle that tests false. The marks stay empty, so creating the
    // Sequence object does not run its body; only a successful start does.
    EXPECT_FALSE(r2->StartSequence(r2->Forever()));
    EXPECT_TRUE(r2->marks.empty());
}

// The scheduler has to cope with a sequence being stopped while its own body is executing. The
// count reaches 1 at the start and 2 in the next frame; the body then runs on to its following
// co_await and is never resumed, so the third increment does not happen.
TEST_F(SequenceTest, SequenceStoppingItself) {
    struct SelfStop : Component {
        Sequence Run() {
            ++count;
            co_await NextFrame();
            ++count;
            StopAllSequences();
            co_await NextFrame();
            ++count;
        }
        int count = 0;
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfStop>();
    s->StartSequence(s->Run());
    Frames(4);
    EXPECT_EQ(s->count, 2);
}

}  // namespace
