#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/racer/GaitMath.h"
#include "game/racer/LegLengthTables.h"

using namespace engine;

namespace {

TEST(GaitMathTest, FootClockStartsOneSlotPerPeriodAndSeveralInALongStep) {
    const float period = 0.1f;  // 10 steps per second
    float feet = 0.0f, sway = 0.0f;
    std::vector<int> due;
    for (int i = 0; i < 10; ++i)
        due.push_back(GaitMath::AdvanceFootClock(feet, sway, period, 0.02f));
    // 0.1 s is a whole period only once the timer is strictly past it.
    int total = 0;
    for (int d : due)
        total += d;
    EXPECT_EQ(total, 1) << "0.2 s holds two periods, the second one exactly at its end";
    EXPECT_EQ(GaitMath::AdvanceFootClock(feet, sway, period, 0.001f), 1);

    // A long step holding two periods starts two feet at once.
    float f2 = 0.05f, s2 = 0.05f;
    EXPECT_EQ(GaitMath::AdvanceFootClock(f2, s2, period, 0.2f), 2);
    EXPECT_NEAR(f2, 0.05f, 1e-5f);
}

TEST(GaitMathTest, SwayClockWrapsEveryFourPeriods) {
    const float period = 1.0f / 12.0f;
    float feet = 0.0f, sway = 0.0f;
    bool passed = false;
    for (int i = 0; i < 500; ++i) {
        GaitMath::AdvanceFootClock(feet, sway, period, 0.02f);
        if (sway > 3.0f * period)
            passed = true;
        if (passed) {
            EXPECT_GT(sway, 0.0f);
            EXPECT_LE(sway, 4.0f * period + 1e-6f);
        }
    }
    EXPECT_TRUE(passed);
    // A clock far past the cycle is brought back in one call.
    float f = 0.0f, s = 10.0f;
    GaitMath::AdvanceFootClock(f, s, 0.1f, 0.0f);
    EXPECT_LE(s, 0.4f + 1e-5f);
    EXPECT_GT(s, 0.0f);
}

TEST(GaitMathTest, FeetStepInOrderAndWrap) {
    std::vector<int> order;
    int foot = 0;
    for (int i = 0; i < 9; ++i) {
        order.push_back(foot);
        foot = GaitMath::NextFoot(foot, 4);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(GaitMathTest, BodyRisesAtThreeTimesTheGapAndSinksAtMostHundredPerSecond) {
    const float dt = 0.02f;
    bool belly = true;
    // Ten units too low: rises by 30 × dt.
    EXPECT_NEAR(GaitMath::ServoHeight(2.0f, 1.0f, false, 11.0f, dt, belly), 2.0f + 30.0f * dt,
                1e-5f);
    EXPECT_FALSE(belly);
    // Five hundred units too high: sinks 100 × dt per step.
    EXPECT_NEAR(GaitMath::ServoHeight(512.0f, 1.0f, false, 11.0f, dt, belly), 510.0f, 1e-4f);
    // Closer than one step's sink: lands exactly.
    EXPECT_FLOAT_EQ(GaitMath::ServoHeight(13.0f, 1.0f, false, 11.0f, dt, belly), 12.0f);

    // Run the servo from 10 too low: the gap shrinks by (1 − 3 dt) per step, never overshooting.
    float y = 2.0f;
    for (int i = 0; i < 100; ++i) {
        const float before = 12.0f - y;
        y = GaitMath::ServoHeight(y, 1.0f, false, 11.0f, dt, belly);
        EXPECT_NEAR(12.0f - y, before * (1.0f - 3.0f * dt), 1e-4f);
    }
}

TEST(GaitMathTest, OverAGapTheBodyAimsThreeAboveGroundAndLiesOnItsBelly) {
    const float dt = 0.02f;
    struct Case {
        float bodyY;
        bool belly;
    };
    // Lowest remaining ground at 5: the target height is 8, belly below 5 + 4 = 9.
    for (Case c : {Case{7.0f, true}, Case{8.9f, true}, Case{9.1f, false}, Case{30.0f, false}}) {
        bool belly = false;
        GaitMath::ServoHeight(c.bodyY, 5.0f, true, 20.0f, dt, belly);
        EXPECT_EQ(belly, c.belly) << "body at " << c.bodyY;
    }
    bool belly = true;
    GaitMath::ServoHeight(8.9f, 5.0f, false, 20.0f, dt, belly);
    EXPECT_FALSE(belly) << "only over a gap";
}

TEST(GaitMathTest, HeadingLagsTheMotionWithGainTwoAndCapSixty) {
    const float dt = 0.02f;
    // Moving along world +Z at 5 (world form (0, 5)): the heading of motion is −90.
    float heading = 0.0f;
    EXPECT_NEAR(GaitMath::HeadingOfMotion(Vector3(0, 5, 0)), -90.0f, 1e-4f);
    EXPECT_NEAR(GaitMath::HeadingOfMotion(Vector3(5, 0, 0)), 0.0f, 1e-4f);
    int steps = 0;
    while (heading - -90.0f > 30.0f) {
        const float next = GaitMath::TurnTowardsMotion(heading, Vector3(0, 5, 0), dt);
        EXPECT_NEAR(next - heading, -60.0f * dt, 1e-4f) << "capped while more than 30 off";
        heading = next;
        ++steps;
    }
    EXPECT_EQ(steps, 50);  // 60 degrees at 60 per second
    // Within 30 degrees the turn slows in proportion to what is left.
    const float left = heading + 90.0f;
    const float next = GaitMath::TurnTowardsMotion(heading, Vector3(0, 5, 0), dt);
    EXPECT_NEAR(heading - next, left * 2.0f * dt, 1e-4f);
}

TEST(GaitMathTest, HeadingTurnsTheShortWayAndNotWhenAlmostStill) {
    const float dt = 0.02f;
    // Heading 170, motion at −170: the short way is +20 through 180.
    const float r = -170.0f * Mathf::Deg2Rad;
    const Vector3 g(std::cos(r) * 4.0f, -std::sin(r) * 4.0f, 0);
    EXPECT_GT(GaitMath::TurnTowardsMotion(170.0f, g, dt), 170.0f);
    // Slower than 1 unit per second: no turn at all.
    EXPECT_FLOAT_EQ(GaitMath::TurnTowardsMotion(10.0f, Vector3(0, 0.99f, 0), dt), 10.0f);
    EXPECT_FLOAT_EQ(GaitMath::TurnTowardsMotion(10.0f, Vector3(0, 1.0f, 0), dt), 10.0f);
}

TEST(GaitMathTest, OffEdgeTimerExplodesAfterThreeSecondsInARow) {
    const float dt = 0.02f;
    float timer = 0.0f;
    // 2.9 seconds off, then one step on the ground: the timer starts again.
    for (int i = 0; i < 145; ++i)
        EXPECT_FALSE(GaitMath::AdvanceOffEdgeTimer(timer, true, dt));
    EXPECT_FALSE(GaitMath::AdvanceOffEdgeTimer(timer, false, dt));
    EXPECT_FLOAT_EQ(timer, 0.0f);
    int steps = 0;
    while (!GaitMath::AdvanceOffEdgeTimer(timer, true, dt))
        ++steps;
    // Past 3 s: the 151st step of 0.02 (float sums land just above or below 3.0 at 150).
    EXPECT_GE(steps + 1, 150);
    EXPECT_LE(steps + 1, 151);
    EXPECT_GT(timer, 3.0f);
}

TEST(GaitMathTest, AccelerationIsLimitedThenTakesTheTargetExactly) {
    Vector2 v(0, 0);
    const Vector2 desired(0, 0.35f);
    v = GaitMath::AccelerateTowards(v, desired, 1.0f, 0.1f);
    EXPECT_NEAR(v.y, 0.1f, 1e-6f);
    v = GaitMath::AccelerateTowards(v, desired, 1.0f, 0.1f);
    v = GaitMath::AccelerateTowards(v, desired, 1.0f, 0.1f);
    EXPECT_NEAR(v.y, 0.3f, 1e-6f);
    v = GaitMath::AccelerateTowards(v, desired, 1.0f, 0.1f);
    EXPECT_EQ(v, desired);
}

TEST(GaitMathTest, WindGustsTwiceASecondWithinAThird) {
    const Vector3 wind(10, 0, 0);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i <= 50; ++i) {
        const float x = GaitMath::WindGust(wind, i * 0.01f).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        EXPECT_NEAR(x, GaitMath::WindGust(wind, i * 0.01f + 0.5f).x, 1e-3f) << "period 0.5 s";
    }
    EXPECT_GE(lo, 6.7f - 1e-4f);
    EXPECT_LE(hi, 13.3f + 1e-4f);
    EXPECT_NEAR(GaitMath::WindGust(wind, 0.125f).x, 13.3f, 1e-4f);
    EXPECT_NEAR(GaitMath::WindGust(wind, 0.375f).x, 6.7f, 1e-4f);
}

TEST(GaitMathTest, StepArcPeaksHalfItsDistanceAndEndsOnTarget) {
    const Vector3 from(0, 1, 0), to(6, 1, 0);
    EXPECT_NEAR(GaitMath::StepArcPoint(from, to, 6.0f, 0.5f).y, 1.0f + 3.0f, 1e-5f);
    EXPECT_NEAR(GaitMath::StepArcPoint(from, to, 6.0f, 0.5f).x, 3.0f, 1e-5f);
    EXPECT_NEAR(Vec::Distance(GaitMath::StepArcPoint(from, to, 6.0f, 1.0f), to), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec::Distance(GaitMath::StepArcPoint(from, to, 6.0f, 0.0f), from), 0.0f, 1e-6f);
    // Stamping adds 20 to the distance: the same step peaks 13 above the line.
    EXPECT_NEAR(GaitMath::StepArcPoint(from, to, 26.0f, 0.5f).y, 1.0f + 13.0f, 1e-5f);
    // Ease in: a quarter of the time covers less than a quarter of the way.
    EXPECT_LT(GaitMath::StepArcPoint(from, to, 6.0f, 0.25f).x, 1.5f);
}

TEST(GaitMathTest, SwayRunsOneRollPerFourStepPeriods) {
    const float f = 10.0f;
    EXPECT_NEAR(GaitMath::SwayAngle(8.0f, 0.0f, 0.1f, f), 8.0f,
                1e-4f);  // one period: a quarter roll
    EXPECT_NEAR(GaitMath::SwayAngle(8.0f, 0.0f, 0.3f, f), -8.0f, 1e-4f);  // leaning the other way
    EXPECT_NEAR(GaitMath::SwayAngle(8.0f, 0.0f, 0.4f, f), 0.0f, 1e-4f);   // four periods
    EXPECT_NEAR(GaitMath::SwayAngle(8.0f, 90.0f, 0.0f, f), 8.0f, 1e-4f);  // phase offset
}

TEST(LegLengthTablesTest, Lookups) {
    struct Case {
        float legLength, stepFrequency, sway, speed, scale, stepDuration;
    };
    for (Case c : {Case{0, 3, 1, 0.6f, 1, 1}, Case{12, 2, 1, 1, 1, 1},
                   Case{20, 4.0f / 3.0f, 13.0f / 15.0f, 1, 1, 1.0f + 0.1f * 8 / 12},
                   Case{72, 0.74f, 0.54f, 1.52f, 1.22f, 2.02f}, Case{150, 0.6f, 0.3f, 3, 2, 3.2f},
                   Case{1000, 0, 0, 0, 0, 0}, Case{-1, 0, 0, 0, 0, 0}}) {
        EXPECT_NEAR(LegLengthTables::StepFrequencyFactor(c.legLength), c.stepFrequency, 1e-5f)
            << c.legLength;
        EXPECT_NEAR(LegLengthTables::SwayFactor(c.legLength), c.sway, 1e-5f) << c.legLength;
        EXPECT_NEAR(LegLengthTables::SpeedFactor(c.legLength), c.speed, 1e-5f) << c.legLength;
        EXPECT_NEAR(LegLengthTables::ScaleFactor(c.legLength), c.scale, 1e-5f) << c.legLength;
        EXPECT_NEAR(LegLengthTables::StepDurationFactor(c.legLength), c.stepDuration, 1e-5f)
            << c.legLength;
    }
}

}  // namespace
