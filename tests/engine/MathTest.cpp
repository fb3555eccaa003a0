/*
 * Pins down the conventions of the math helpers: angles in degrees, the direction of a turn, the
 * order of Euler axes and the results for degenerate input. Rotations are often compared by the
 * angle between them, since different Euler angles can describe the same rotation. The tests share
 * no state and need no engine fixture.
 */
#include <gtest/gtest.h>

#include "TestMath.h"

#include "engine/math/Math.h"

using namespace engine;

namespace {}  // namespace

TEST(Math, RotationAboutUpTurnsXTowardsMinusZ) {
    for (float deg : {30.0f, 90.0f, 135.0f, -60.0f}) {
        Vector3 v = Quat::Rotate(Quat::Euler(0, deg, 0), Vector3(1, 0, 0));
        float r = deg * Mathf::Deg2Rad;
        // At 90 degrees +X lands on (0, 0, -1); the minus before the sine fixes the direction of
        // the turn.
        ExpectNear(v, Vector3(std::cos(r), 0, -std::sin(r)));
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quaternion q = Quat::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the 50 about z comes before the 30 about x
    // and the 40 about y.
    Quaternion expected = Quat::AngleAxis(40, Vec::Up) * Quat::AngleAxis(30, Vec::Right) *
                          Quat::AngleAxis(50, Vec::Forward);
    EXPECT_LT(Quat::Angle(q, expected), 1e-3f);
}

TEST(Math, EulerRoundTrips) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 10, 200}, {80, 120, 5}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        Vector3 back = Quat::ToEuler(Quat::Euler(e));
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 1e-2f);
        // Leaves out the pitch of 350, which is checked as a rotation but not angle by angle.
        if (e.x < 90)
            ExpectNear(back, e, 1e-2f);
    }
    // Gimbal lock (x = 90) still gives an equivalent rotation.
    Vector3 back = Quat::ToEuler(Quat::Euler(90, 30, 0));
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(90, 30, 0)), 1e-2f);
}

TEST(Math, LookRotationAimsPlusZ) {
    Quaternion q = Quat::LookRotation(Vector3(1, 0, 0));
    ExpectNear(Quat::Rotate(q, Vec::Forward), Vector3(1, 0, 0));
    ExpectNear(Quat::Rotate(q, Vec::Up), Vector3(0, 1, 0));
    // Looking along +X, the right-hand side is -Z.
    ExpectNear(Quat::Rotate(q, Vec::Right), Vector3(0, 0, -1));
    // Parallel to up and zero forward do not produce NaNs.
    Quaternion up = Quat::LookRotation(Vector3(0, 2, 0));
    ExpectNear(Quat::Rotate(up, Vec::Forward), Vector3(0, 1, 0));
    EXPECT_EQ(Quat::Angle(Quat::LookRotation(Vector3(0)), Quat::Identity()), 0.0f);
}

TEST(Math, FloatHelpers) {
    // FMod keeps the sign of the dividend, while Repeat wraps upwards into the range from 0: -1 +
    // 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::FMod(-1.0f, 3.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::FMod(7.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // Equal ends give 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 3), 0.0f);
}

TEST(Math, TinyVectorNormalisesToZero) {
    ExpectNear(Vec::Normalized(Vector3(1e-7f, 0, 0)), Vector3(0));
    ExpectNear(Vec::Normalized(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f));
}

TEST(Math, SlerpAndAngleAxis) {
    Quaternion a = Quat::Identity(), b = Quat::AngleAxis(90, Vec::Up);
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    // The fraction is clamped to 1, so 2.0 stops at 90 degrees instead of running on to 180.
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);
    EXPECT_EQ(HashName("Winloop"), HashName("Winloop"));
    EXPECT_NE(HashName("Winloop"), HashName("winloop"));
}
