/*
 * Plays PatternMovement components through scenes assembled from JSON text and checks where the
 * moved object stands after a counted number of frames. MoverScene wraps a test's fields in a
 * scene, Load loads it and returns the component, and the test then starts playback, steps time
 * with Frames and reads the transform, often through X(). Frame lengths are picked so that
 * progress along a line from 0 to 4 is plain arithmetic. Tests that load several scenes reset the
 * engine in between, after which earlier component pointers must not be used.
 */
#include <cmath>
#include <vector>

#include "CourseFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/course/PatternMovement.h"
#include "game/course/Spline.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using TBGameplay::PatternMovement;
using TYPE = PatternMovement::TYPE;

namespace {

// A scene with one object "Mover" carrying a movement with the given fields (JSON members).
std::string MoverScene(const std::string& fields, const std::string& more = "") {
    // Both strings are pasted in unparsed. The fields follow a comma, so they must be a non-empty
    // member list without a leading or trailing comma, while the extra objects must bring their
    // own leading comma.
    return R"({"objects": [{"name": "Mover", "components": [{"type": "PatternMovement", )" +
           fields + "}]}" + more + "]}";
}

// A straight spline along local x from 0 to 4 on an object at (10, 0, 0) turned 90° about up,
// answering in world space: it runs from (10, 0, 0) towards (10, 0, −4).
const char* TURNED_SPLINE =
    R"(, {"name": "Rail", "id": "rail", "position": [10, 0, 0], "rotation": [0, 90, 0],
  "components": [{"type": "Spline", "id": "railSpline", "m_isInWorldSpace": true,
    "m_points": [[0,0,0], [1.3333333,0,0], [2.6666667,0,0], [4,0,0]], "m_modes": ["Free", "Free"]}]})";

// Leaves out the duration and a trailing comma, so tests append text starting with ", ". With the
// default easing x is 4 times the fraction of the pass done: a quarter of the way gives 1.
const char* LINE_X4 = R"("m_type": "POSITION", "m_initial": [0, 0, 0], "m_end": [4, 0, 0])";

}  // namespace

class PatternMovementTest : public CourseTest {
protected:
    // The result can be null when no such component is found, which is why callers assert it
    // before use.
    PatternMovement* Load(const std::string& fields, const std::string& more = "") {
        LoadScene(MoverScene(fields, more));
        return Get<PatternMovement>("Mover");
    }
    // Looks the object up by name on each call, so it keeps working after a reset and a new load.
    float X() { return engine::GameObject::Find("Mover")->GetTransform()->LocalPosition().x; }
};

TEST_F(PatternMovementTest, EndsExactlyAtTheEndAndReportsTheOvershoot) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 2)");
    ASSERT_TRUE(m);
    std::vector<float> overshoots;
    // The arguments are the end callback, a time offset in seconds and a speed factor.
    m->Play([&](float o) { overshoots.push_back(o); }, 0.0f, 1.0f);
    Frames(66, 0.03f);  // 1.98 s
    EXPECT_TRUE(m->IsActive());
    EXPECT_NEAR(X(), 4.0f * 1.98f / 2.0f, 1e-3f);
    EXPECT_TRUE(overshoots.empty());
    Frames(1, 0.03f);  // 2.01 s
    EXPECT_FALSE(m->IsActive());
    // Compared exactly: 2.01 s would put x at 4.02 if the line were simply extended, so the last
    // frame must write the end value itself. The surplus 0.01 s goes to the callback.
    EXPECT_EQ(X(), 4.0f);
    ASSERT_EQ(overshoots.size(), 1u);
    EXPECT_NEAR(overshoots[0], 0.01f, 1e-4f);
    Frames(5, 0.03f);
    EXPECT_EQ(overshoots.size(), 1u) << "the callback fires once";
}

TEST_F(PatternMovementTest, LoopsAndPingPong) {
    // Duration 1 at 0.25 s a frame: x sampled a quarter of the way into each of three passes.
    struct Case {
        bool pingpong;
        float second, third;
    };
    // Two loops mean two passes after the first. A quarter of the way into the second pass plain
    // looping gives x = 1, and ping-pong runs it mirrored, 4 × 0.75 = 3; the third pass runs
    // forwards again in both cases.
    const Case cases[] = {{false, 1.0f, 1.0f}, {true, 3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pingpong ? "ping-pong" : "plain loops");
        engine::Engine::Get().Reset();
        PatternMovement* m =
            Load(std::string(LINE_X4) + R"(, "m_duration": 1, "m_loops": 2, "m_pingpong": )" +
                 (c.pingpong ? "true" : "false"));
        ASSERT_TRUE(m);
        int ended = 0;
        m->Play([&](float) { ++ended; }, 0.0f, 1.0f);
        Frames(1, 0.25f);
        EXPECT_NEAR(X(), 1.0f, 1e-4f);
        // 1.25 s in all, which is 0.25 s into the second pass. The loop counter holds the passes
        // still to come, so it has gone from 2 to 1.
        Frames(4, 0.25f);
        EXPECT_NEAR(X(), c.second, 1e-4f);
        EXPECT_EQ(m->CurrentLoops(), 1);
        Frames(4, 0.25f);
        EXPECT_NEAR(X(), c.third, 1e-4f);
        EXPECT_EQ(m->CurrentLoops(), 0);
        EXPECT_TRUE(m->IsActive());
        // Brings the total to 3 s, the end of the third pass. The callback fires once for the
        // whole run, not once per pass.
        Frames(3, 0.25f);
        EXPECT_FALSE(m->IsActive());
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(PatternMovementTest, NegativeLoopCountNeverRunsOut) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 0.1, "m_loops": -1)");
    ASSERT_TRUE(m);
    m->Play(nullptr, 0.0f, 1.0f);
    Frames(500, 0.05f);  // 250 passes
    EXPECT_TRUE(m->IsActive());
    // A negative count is left as it is; counting it down would have brought it to about -251 by
    // now.
    EXPECT_EQ(m->CurrentLoops(), -1);
}

TEST_F(PatternMovementTest, OvershootCarriesIntoTheNextPass) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 1, "m_loops": 1)");
    ASSERT_TRUE(m);
    // -1 cannot be a real overshoot, so it would show that the callback was not called.
    float overshoot = -1;
    m->Play([&](float o) { overshoot = o; }, 0.0f, 1.0f);
    Frames(4, 0.3f);  // 1.2 s: the second pass begins 0.2 s in
    EXPECT_NEAR(m->Timer(), 0.2f, 1e-5f);
    // 1.5 s in all. If the second pass had started from zero at the frame that crossed the
    // boundary, x would be 1.2 here instead of 2.
    Frames(1, 0.3f);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);  // 0.5 s into the second pass, not 0.3
    Frames(2, 0.3f);                // 2.1 s in all
    EXPECT_FALSE(m->IsActive());
    EXPECT_NEAR(overshoot, 0.1f, 1e-5f);
}

TEST_F(PatternMovementTest, PhaseOffsetStartsPartWayAndEndsWhereItBegan) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 2, "m_initialTime": 0.5)");
    ASSERT_TRUE(m);
    m->Play(nullptr, 0.0f, 1.0f);
    // The initial time of 0.5 s is a quarter of the 2 s duration, and each frame adds an eighth,
    // so the first sample is 0.25 + 0.125 = 0.375. The sixth lands on 1.0 and must show the end
    // value, not the start; the next wraps to 0.125, and the eighth returns to the starting 0.25.
    const float ratios[] = {0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 0.125f, 0.25f};
    for (int i = 0; i < 8; ++i) {
        // Checked before the step, so the movement must still be running ahead of the eighth frame
        // and have stopped after it: 8 × 0.25 s is the full duration.
        EXPECT_TRUE(m->IsActive()) << "frame " << i;
        Frames(1, 0.25f);
        EXPECT_NEAR(X(), 4.0f * ratios[i], 1e-4f) << "frame " << i;
    }
    EXPECT_FALSE(m->IsActive()) << "a pass lasts its duration whatever the phase";
}

TEST_F(PatternMovementTest, ZeroDurationNeverMovesAndReportsItsOffset) {
    PatternMovement* m = Load(
        R"("m_type": "POSITION", "m_initial": [1, 1, 1], "m_end": [5, 5, 5], "m_duration": 0)");
    ASSERT_TRUE(m);
    // Differs from both m_initial and m_end, so a write of either would be noticed.
    engine::GameObject::Find("Mover")->GetTransform()->SetLocalPosition(Vector3(9, 9, 9));
    float overshoot = -1;
    m->Play([&](float o) { overshoot = o; }, 0.3f, 1.0f);
    Frames(1);
    EXPECT_FALSE(m->IsActive());
    // The overshoot is the offset passed to Play alone; the length of the frame that ends the
    // movement is not added, which would make it about 0.317.
    EXPECT_NEAR(overshoot, 0.3f, 1e-6f);
    ExpectNear(engine::GameObject::Find("Mover")->GetTransform()->LocalPosition(), Vector3(9, 9, 9),
               0);
}

TEST_F(PatternMovementTest, PlayBackwardsRunsFromEndToStart) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 1)");
    ASSERT_TRUE(m);
    m->PlayBackwards(nullptr, 0.0f, 1.0f);
    // A quarter of the pass is done, counted from the far end: 4 × 0.75 = 3.
    Frames(1, 0.25f);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    Frames(3, 0.25f);
    EXPECT_EQ(X(), 0.0f);
    // A movement designed reversed plays forwards when played backwards.
    engine::Engine::Get().Reset();
    m = Load(std::string(LINE_X4) + R"(, "m_duration": 1, "m_reversed": true)");
    // The two reversals cancel out. 0.25 s at speed 2 covers half the pass, so x is 2; this alone
    // would read the same in either direction.
    m->PlayBackwards(nullptr, 0.0f, 2.0f);  // at double speed
    Frames(1, 0.25f);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
}

TEST_F(PatternMovementTest, OvershootingEasingStopsAtTheEndValue) {
    // The curve is a straight line rising from 0 to 1.2, so the eased value passes 1 before the
    // pass is over.
    PatternMovement* m =
        Load(std::string(LINE_X4) +
             R"(, "m_duration": 1, "m_curve": [[0, 0, 1.2, 1.2], [1, 1.2, 1.2, 1.2]])");
    ASSERT_TRUE(m);
    m->Play(nullptr, 0.0f, 1.0f);
    Frames(1, 0.5f);
    EXPECT_NEAR(X(), 4.0f * 0.6f, 1e-3f);
    // At 0.9 s the movement is still inside its pass, so x = 4 comes from limiting the eased
    // value. Unlimited, 1.08 would give 4.32.
    Frames(1, 0.4f);  // eased value 1.08
    EXPECT_EQ(X(), 4.0f);
}

TEST_F(PatternMovementTest, StopWithResetPutsEachTypeBack) {
    struct Case {
        const char* fields;
    };
    const Case cases[] = {
        {R"("m_type": "ROTATION", "m_initial": [0, 90, 0], "m_end": [0, 180, 0])"},
        {R"("m_type": "SCALE", "m_initial": [2, 2, 2], "m_end": [3, 3, 3])"},
        {R"("m_type": "POSITION", "m_initial": [1, 2, 3], "m_end": [3, 2, 1])"},
        {R"("m_type": "SPLINE", "m_spline": "@railSpline", "m_orientateToSplineDirection": true)"},
        {R"("m_type": "DELAY", "m_initial": [7, 7, 7])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine::Engine::Get().Reset();
        PatternMovement* m =
            Load(std::string(c.fields) + R"(, "m_duration": 1, "m_loops": 2, "m_initialTime": 0.1)",
                 TURNED_SPLINE);
        ASSERT_TRUE(m);
        engine::Transform* t = m->GetTransform();
        // A pose that none of the cases resets to, so a correct result after Stop cannot be left
        // over from the set-up.
        t->SetLocalPosition(Vector3(-5, -5, -5));
        t->SetLocalScale(Vector3(0.5f));
        t->SetLocalRotation(engine::Quat::Euler(10, 20, 30));
        m->Play(nullptr, 0.0f, 1.0f);
        // Together with the initial time of 0.1 s this reaches about 0.7 s, so Stop comes in the
        // middle of a pass.
        Frames(6, 0.1f);
        const Vector3 posBefore = t->LocalPosition();
        const Vector3 scaleBefore = t->LocalScale();
        const engine::Quaternion rotBefore = t->LocalRotation();
        // Resetting returns the timer to m_initialTime and the loop counter to m_loops. The
        // transform goes to the pattern's start value, not to the value it has 0.1 s into the
        // pass.
        m->Stop(true);
        EXPECT_FALSE(m->IsActive());
        EXPECT_FLOAT_EQ(m->Timer(), 0.1f);
        EXPECT_EQ(m->CurrentLoops(), 2);
        switch (m->PatternType()) {
            case TYPE::ROTATION:
                EXPECT_LT(engine::Quat::Angle(t->LocalRotation(), engine::Quat::Euler(0, 90, 0)),
                          1e-3f);
                break;
            case TYPE::SCALE:
                ExpectNear(t->LocalScale(), Vector3(2), 0);
                break;
            case TYPE::POSITION:
                ExpectNear(t->LocalPosition(), Vector3(1, 2, 3), 0);
                break;
            case TYPE::SPLINE:
                // The rail's first point in world space. The rotation resets to identity.
                ExpectNear(t->LocalPosition(), Vector3(10, 0, 0));
                EXPECT_LT(engine::Quat::Angle(t->LocalRotation(), engine::Quat::Identity()), 1e-3f);
                break;
            case TYPE::DELAY:
                // A delay owns no part of the transform: its m_initial of 7, 7, 7 must be ignored
                // and the pose from just before Stop kept.
                ExpectNear(t->LocalPosition(), posBefore, 0);
                ExpectNear(t->LocalScale(), scaleBefore, 0);
                EXPECT_EQ(t->LocalRotation(), rotBefore);
                break;
        }
        Frames(3, 0.1f);
        EXPECT_FALSE(m->IsActive()) << "a stopped movement stays stopped";
    }
}

TEST_F(PatternMovementTest, PauseThenPlayStartsAgainFromTheBeginning) {
    PatternMovement* m = Load(std::string(LINE_X4) + R"(, "m_duration": 1)");
    ASSERT_TRUE(m);
    m->Play(nullptr, 0.0f, 1.0f);
    Frames(3, 0.25f);
    m->Pause();
    Frames(3, 0.25f);
    // Three frames of 0.25 s reached x = 3, and the paused frames must not add to it.
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    m->Play(nullptr, 0.0f, 1.0f);
    Frames(1, 0.25f);
    // Resuming would have reached the end at x = 4; a fresh start gives 1.
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(PatternMovementTest, PlaysAtStartWithItsTimeOffset) {
    PatternMovement* m = Load(std::string(LINE_X4) +
                              R"(, "m_duration": 2, "m_playAtStart": true, "m_timeOffset": 1)");
    ASSERT_TRUE(m);
    Frames(1, 0.5f);  // the first frame starts it; time counts from there
    // The 0.5 s of the starting frame is not counted, so the timer shows the bare offset. The next
    // frame makes it 1.5 s of 2, which is x = 3.
    EXPECT_NEAR(m->Timer(), 1.0f, 1e-6f);
    Frames(1, 0.5f);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
}

TEST_F(PatternMovementTest, SplineRideFacesAlongTheWorldPath) {
    // The control points are evenly spaced on a straight line, so both ways of evaluating the
    // spline must give the same positions.
    for (bool distributed : {false, true}) {
        engine::Engine::Get().Reset();
        PatternMovement* m = Load(R"("m_type": "SPLINE", "m_spline": "@railSpline", "m_duration": 1,
            "m_orientateToSplineDirection": true, "m_playAtStart": true)",
                                  TURNED_SPLINE);
        ASSERT_TRUE(m);
        // Set before the first frame, since that is the one that starts playback.
        Get<TBGameplay::Spline>("Rail")->SetDistributedEvaluation(distributed);
        Frames(1);
        // A quarter of the 4 unit rail, which puts the object 1 unit from its start.
        Frames(1, 0.25f);
        engine::Transform* t = m->GetTransform();
        ExpectNear(t->Position(), Vector3(10, 0, -1), 1e-3f);
        // Along the rail, which runs towards −z, although the rail sits away from the origin.
        ExpectNear(t->Forward(), Vector3(0, 0, -1), 1e-4f);
        ExpectNear(t->Up(), Vector3(0, 1, 0), 1e-4f);
        // Ridden backwards it keeps facing along the spline's own direction.
        m->PlayBackwards(nullptr, 0.0f, 1.0f);
        Frames(1, 0.25f);
        // Backwards, a quarter of the pass leaves three quarters of the rail: z = -3.
        ExpectNear(t->Position(), Vector3(10, 0, -3), 1e-3f);
        ExpectNear(t->Forward(), Vector3(0, 0, -1), 1e-4f);
    }
}

TEST_F(PatternMovementTest, SplineRideWithoutASplineReportsOnce) {
    LogCapture log;
    PatternMovement* m = Load(R"("m_type": "SPLINE", "m_duration": 1)");
    ASSERT_TRUE(m);
    m->Play(nullptr, 0.0f, 1.0f);
    // Covers half the duration, so the movement is due to be evaluated on many frames; a report
    // made on each of them would push the count past 1.
    Frames(10, 0.05f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no m_spline", LogLevel::Error));
    // Reads the first entry, so nothing else may be logged before the error. The context names the
    // object to look for.
    EXPECT_EQ(log.Entries()[0].context, "Mover");
}

TEST_F(PatternMovementTest, MovesAnotherTargetWhenSet) {
    PatternMovement* m =
        Load(std::string(LINE_X4) + R"(, "m_duration": 1)", R"(, {"name": "Other"})");
    ASSERT_TRUE(m);
    engine::Transform* other = engine::GameObject::Find("Other")->GetTransform();
    // Set before Play, so the whole run acts on the other object.
    m->SetMovementTarget(other);
    m->Play(nullptr, 0.0f, 1.0f);
    Frames(1, 0.5f);
    EXPECT_NEAR(other->LocalPosition().x, 2.0f, 1e-4f);
    // The object carrying the component must stay exactly where it was loaded.
    EXPECT_EQ(X(), 0.0f);
}
