/*
 * Checks how the head follows the direction of motion. LookInDirection() turns a world heading
 * into a target yaw relative to the body, and stepping frames turns the neck root towards it at a
 * limited rate. The fixture holds the body at heading 20, so the tests write headings as 20 plus
 * an offset, and MoveAlong() feeds the velocity that the per-frame path reads.
 */
#include <cmath>

#include "RacerFixture.h"
#include "game/racer/HeadController.h"

using namespace engine;

namespace {

class HeadControllerTest : public RacerTest {
protected:
    void SetUp() override {
        RacerTest::SetUp();
        MakeBed();
        Racer()->SetEnabled(false);  // the body keeps its heading while the head turns
        // A heading other than zero exposes code that mistakes a world heading for one relative to
        // the body.
        Racer()->m_bodyEulers.y = 20.0f;
        m_head = Racer()->NeckRoot()->GetGameObject()->GetComponent<HeadController>();
    }
    /// Sets the racer's world-form velocity to speed along heading degrees.
    void MoveAlong(float heading, float speed) {
        const float r = heading * Mathf::Deg2Rad;
        // The second component is negated: heading 90 gives (0, -speed, 0).
        Racer()->m_giraffeVelocity = Vector3(std::cos(r) * speed, -std::sin(r) * speed, 0.0f);
    }
    HeadController* m_head = nullptr;
};

TEST_F(HeadControllerTest, TheShownBodysHeadRegistersItsNeck) {
    ASSERT_NE(m_head, nullptr);
    EXPECT_TRUE(m_head->IsActiveAndEnabled());
    EXPECT_TRUE(Racer()->NeckRoot()->IsChildOf(Racer()->GetRagdoll()->GetTransform()));
    EXPECT_EQ(Racer()->HeadPos(), Racer()->NeckRoot()->GetChild(0)->Position());
}

TEST_F(HeadControllerTest, TheHeadTakesPartOfTheTurnWithinLimits) {
    struct Case {
        float offset;  // motion heading minus body heading, degrees
        float target;
    };
    // The head takes 0.6 of the offset, up to 54 degrees either way: 30 gives 18, while 100 would
    // give 60 and is cut to 54. An offset of -139 is still followed.
    for (Case c : {Case{100, 54}, Case{-100, -54}, Case{30, 18}, Case{-139, -54}}) {
        m_head->LookInDirection(20.0f + c.offset);
        EXPECT_NEAR(m_head->TargetDirection(), c.target, 1e-3f) << c.offset;
    }
    m_head->LookInDirection(20.0f + 30.0f);
    m_head->LookInDirection(20.0f + 150.0f);  // walking backwards: the aim stays
    EXPECT_NEAR(m_head->TargetDirection(), 18.0f, 1e-3f);
    m_head->LookInDirection(20.0f + 400.0f);  // 40 degrees once unwound
    EXPECT_NEAR(m_head->TargetDirection(), 24.0f, 1e-3f);
}

TEST_F(HeadControllerTest, TheHeadTurnsAtMostFiveHundredDegreesASecond) {
    MoveAlong(20.0f + 50.0f, 10.0f);  // target yaw 30
    Frames(2);                        // 1/30 s: at most 16.7 degrees
    EXPECT_NEAR(m_head->CurrentDirection(), 500.0f / 30.0f, 1e-2f);
    Frames(2);  // 0.067 s in: 30 degrees take 0.06 s
    EXPECT_NEAR(m_head->CurrentDirection(), 30.0f, 1e-3f);
    // DeltaAngle makes the check independent of whether Euler angles come back as 0 to 360 or
    // signed.
    const float yaw = Racer()->NeckRoot()->LocalEulerAngles().y;
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, yaw), 30.0f, 0.1f) << "the neck root turns by it";
}

TEST_F(HeadControllerTest, SlowOrStaggeringRacersLookAlongTheirBody) {
    MoveAlong(20.0f + 60.0f, 10.0f);
    Frames(10);
    ASSERT_NEAR(m_head->TargetDirection(), 36.0f, 1e-3f);
    // Just under 2 units of speed the heading no longer counts, and the target returns to straight
    // ahead.
    MoveAlong(20.0f + 60.0f, 1.9f);
    Frames(1);
    EXPECT_NEAR(m_head->TargetDirection(), 0.0f, 1e-3f);
    // Full speed is restored first, so the stagger flag alone can explain the target of zero.
    MoveAlong(20.0f + 60.0f, 10.0f);
    Racer()->m_isStaggering = true;
    Frames(1);
    EXPECT_NEAR(m_head->TargetDirection(), 0.0f, 1e-3f);
}

}  // namespace
