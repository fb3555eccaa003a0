#include <cmath>

#include <gtest/gtest.h>

#include "game/common/AGInterpolator.h"

namespace {

AGInterpolator Make(float position, float acceleration) {
    AGInterpolator i;
    i.SetAcceleration(acceleration);
    i.Init(position);
    return i;
}

/// Runs updates of dt until the move ends (or a limit), returning the seconds it took.
float RunToRest(AGInterpolator& i, float dt, int limit = 100000) {
    float t = 0.0f;
    for (int n = 0; n < limit && i.Moving(); ++n) {
        i.Update(dt);
        t += dt;
    }
    return t;
}

TEST(AGInterpolatorTest, FromRestPlansSymmetricMoveAndArrivesAtRest) {
    AGInterpolator i = Make(0.0f, 100.0f);
    i.MoveTo(1.0f);
    EXPECT_NEAR(i.ReverseAccelerationTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(i.TotalMoveTime(), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(i.CurrentAcceleration(), 100.0f);
    float took = RunToRest(i, 0.0005f);
    EXPECT_NEAR(took, 0.2f, 0.002f);
    EXPECT_NEAR(i.Position(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(i.Velocity(), 0.0f);
}

TEST(AGInterpolatorTest, MovingAwayBrakesFirstThenComesBack) {
    // At 0 moving at +10 with acceleration 100 towards 0: braking covers 0.5, so the plan brakes
    // for 0.1 s, then accelerates back and decelerates for sqrt(0.005) s each.
    // Build up a velocity of +10 at position 0: a move that is still accelerating.
    AGInterpolator j = Make(0.0f, 100.0f);
    j.MoveTo(1000.0f);
    j.Update(0.1f);  // position 0 (velocity before the step was 0), velocity 10
    ASSERT_FLOAT_EQ(j.Position(), 0.0f);
    j.MoveTo(0.0f);
    EXPECT_FLOAT_EQ(j.CurrentAcceleration(), -100.0f);
    const float x = std::sqrt(0.005f);
    EXPECT_NEAR(j.ReverseAccelerationTime(), 0.1f + x, 1e-5f);
    EXPECT_NEAR(j.TotalMoveTime(), 0.1f + 2.0f * x, 1e-5f);
    EXPECT_NEAR(j.ReverseAccelerationTime(), 0.17f, 0.005f);
    EXPECT_NEAR(j.TotalMoveTime(), 0.24f, 0.005f);
    RunToRest(j, 0.0005f);
    EXPECT_NEAR(j.Position(), 0.0f, 0.01f) << "overshoots by 0.5, then comes back to rest";
}

TEST(AGInterpolatorTest, MoveToCurrentPositionAtRestTakesTwoUpdates) {
    AGInterpolator i = Make(5.0f, 100.0f);
    i.MoveTo(5.0f);
    EXPECT_FLOAT_EQ(i.ReverseAccelerationTime(), 0.0f);
    EXPECT_FLOAT_EQ(i.TotalMoveTime(), 0.0f);
    const float dt = 0.02f;
    EXPECT_FLOAT_EQ(i.Update(dt), 5.0f) << "the first update moves nothing";
    EXPECT_FLOAT_EQ(i.Velocity(), 100.0f * dt);
    EXPECT_FLOAT_EQ(i.CurrentAcceleration(), -100.0f) << "and flips the acceleration";
    EXPECT_TRUE(i.Moving());
    EXPECT_NEAR(i.Update(dt), 5.0f + 100.0f * dt * dt, 1e-5f);
    EXPECT_FALSE(i.Moving());
    EXPECT_FLOAT_EQ(i.Velocity(), 0.0f);
}

TEST(AGInterpolatorTest, IdleUpdateChangesNothing) {
    AGInterpolator i = Make(3.0f, 1.0f);
    for (float dt : {0.0f, 0.02f, 10.0f, -1.0f})
        EXPECT_FLOAT_EQ(i.Update(dt), 3.0f);
    EXPECT_FLOAT_EQ(i.Velocity(), 0.0f);
    EXPECT_FALSE(i.Moving());
}

TEST(AGInterpolatorTest, NewMoveMidwayKeepsVelocityAndStillArrives) {
    AGInterpolator i = Make(1.0f, 1.0f);  // the racer's body scale
    i.MoveTo(2.0f);
    for (int n = 0; n < 30; ++n)
        i.Update(1.0f / 60.0f);
    const float v = i.Velocity();
    ASSERT_GT(v, 0.0f);
    i.MoveTo(1.5f);
    EXPECT_FLOAT_EQ(i.Velocity(), v);
    RunToRest(i, 1.0f / 60.0f);
    EXPECT_NEAR(i.Position(), 1.5f, 0.02f);
    // And a retarget to behind the moving value.
    i.MoveTo(3.0f);
    for (int n = 0; n < 40; ++n)
        i.Update(1.0f / 60.0f);
    i.MoveTo(1.0f);
    RunToRest(i, 1.0f / 60.0f);
    EXPECT_NEAR(i.Position(), 1.0f, 0.02f);
}

TEST(AGInterpolatorTest, DefaultAccelerationIs850) {
    AGInterpolator i;
    i.MoveTo(8.5f);
    // From rest: reverse time sqrt(d / A).
    EXPECT_NEAR(i.ReverseAccelerationTime(), 0.1f, 1e-6f);
}

}  // namespace
